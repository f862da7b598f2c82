/*
 * Reads and writes numbers with a caller-chosen decimal separator. Floats are rebuilt in C
 * notation and parsed with strtold_l in the C locale, so the process locale cannot change the
 * result. Integers are decimal or hexadecimal, checked against the int32 range. Every refusal
 * throws Konvertierungsfehler quoting the input.
 */
#include "fraktal/Zahltext.h"

#include "fraktal/Fehler.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace fraktal {

namespace {

[[noreturn]] void keinGleitkommawert(std::string_view text)
{
    throw Konvertierungsfehler("'", text, "' ist kein gültiger Gleitkommawert");
}

[[noreturn]] void keinIntegerwert(std::string_view text)
{
    throw Konvertierungsfehler("'", text, "' ist kein gültiger Integerwert");
}

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Reads a run of decimal digits starting at pos and returns it.
std::string_view Ziffern(std::string_view s, std::size_t& pos)
{
    const std::size_t anfang = pos;
    while (pos < s.size() && IstZiffer(s[pos]))
        ++pos;
    return s.substr(anfang, pos - anfang);
}

void UeberspringeBlanks(std::string_view s, std::size_t& pos)
{
    // Only spaces count as blanks, so tabs or newlines make the text invalid.
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
}

// The C locale, for strtold_l: the process locale may use another separator.
locale_t CLocale()
{
    // Created once on first use and shared by every later call.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

} // namespace

std::string ZahlZuText(long double wert, std::string_view dezimaltrenner)
{
    char puffer[64];
    const auto ende =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::general, 15).ptr;
    std::string text;
    for (const char* z = puffer; z != ende; ++z) {
        if (*z == '.')
            text += dezimaltrenner;
        else
            text += *z;
    }
    return text;
}

std::string ZahltextInCSchreibweise(std::string_view text, std::string_view dezimaltrenner)
{
    std::size_t pos = 0;
    UeberspringeBlanks(text, pos);

    // Rebuilt in C notation: sign, digits, '.', digits, 'e', sign, digits.
    std::string c;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        c += text[pos++];
    const std::string_view ganz = Ziffern(text, pos);
    bool trenner = false;
    // An empty separator never matches, so such text can have no fractional part.
    if (!dezimaltrenner.empty() && text.substr(pos).starts_with(dezimaltrenner)) {
        trenner = true;
        pos += dezimaltrenner.size();
    }
    const std::string_view bruch = trenner ? Ziffern(text, pos) : std::string_view{};
    // A lone separator is accepted and becomes "0.0". Only text with no digits and no separator is
    // refused here.
    if (ganz.empty() && bruch.empty() && !trenner)
        keinGleitkommawert(text);
    // Missing parts are filled with 0. With "," as separator, " -,5e3 " becomes "-0.5e3".
    c += ganz.empty() ? "0" : ganz;
    c += '.';
    c += bruch.empty() ? "0" : bruch;

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        c += 'e';
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            c += text[pos++];
        const std::string_view exponent = Ziffern(text, pos);
        // An 'e' without digits, as in "1e" or "1e+", is refused.
        if (exponent.empty())
            keinGleitkommawert(text);
        c += exponent;
    }
    UeberspringeBlanks(text, pos);
    if (pos != text.size())
        keinGleitkommawert(text);
    return c;
}

long double TextZuZahl(std::string_view text, std::string_view dezimaltrenner)
{
    const std::string c = ZahltextInCSchreibweise(text, dezimaltrenner);
    errno = 0;
    char* ende = nullptr;
    const long double wert = strtold_l(c.c_str(), &ende, CLocale());
    // Overflow to infinity is refused, while an underflow that also sets ERANGE still returns its
    // small value.
    if (ende != c.c_str() + c.size() || (errno == ERANGE && std::isinf(wert)))
        keinGleitkommawert(text);
    return wert;
}

std::int32_t TextZuGanzzahl(std::string_view text)
{
    std::size_t pos = 0;
    UeberspringeBlanks(text, pos);
    bool negativ = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negativ = text[pos++] == '-';

    int basis = 10;
    const std::string_view rest = text.substr(pos);
    // "$1F", "x1F" and "0x1F" all read as 31. "0x" cannot reach the first branch because it starts
    // with '0'.
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        basis = 16;
        pos += 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        basis = 16;
        pos += 2;
    }

    // Magnitude up to 2^31, so that -2^31 is reachable.
    std::uint64_t betrag = 0;
    const char* anfang = text.data() + pos;
    const char* ende = text.data() + text.size();
    // from_chars on an unsigned type takes no sign, so a second sign such as "--5" or "-+5" is
    // refused. So is a trailing blank, because p must reach the end.
    const auto [p, ec] = std::from_chars(anfang, ende, betrag, basis);
    if (p == anfang || p != ende || ec != std::errc{})
        keinIntegerwert(text);
    // A negative number may reach 2^31, so "-0x80000000" gives -2147483648. The negation is done
    // in int64 so that value fits.
    const std::uint64_t grenze = negativ ? 0x80000000u : 0x7FFFFFFFu;
    if (betrag > grenze)
        keinIntegerwert(text);
    return negativ ? static_cast<std::int32_t>(-static_cast<std::int64_t>(betrag))
                   : static_cast<std::int32_t>(betrag);
}

std::string GanzzahlZuText(std::int32_t wert) { return std::to_string(wert); }

} // namespace fraktal
