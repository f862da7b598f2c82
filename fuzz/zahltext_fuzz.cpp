/*
 * Fuzzes the number conversions. The first byte picks the decimal separator, and the remaining
 * bytes are the text. Each parse must either be refused with the exact message or give a value
 * whose written form reads back unchanged. The first failed check aborts the run and prints what
 * it was given.
 */
#include "fraktal/Fehler.h"
#include "fraktal/Zahltext.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void verletzt(const char* was, std::string_view text)
{
    std::fprintf(stderr, "%s: '%.*s'\n", was, static_cast<int>(text.size()), text.data());
    std::abort();
}

// The message must quote the text whole as it was given, NUL bytes
// included (only what() ends at the first of them).
void PruefeMeldung(const fraktal::Konvertierungsfehler& e, std::string_view text,
                   std::string_view rest)
{
    const std::string erwartet = "'" + std::string(text) + "'" + std::string(rest);
    // Meldung and Eingabe must hold the whole text. what() is a C string, so it is compared only
    // up to the first NUL.
    if (e.Meldung() != erwartet || e.Eingabe() != text
        || e.what() != erwartet.substr(0, erwartet.find('\0')))
        verletzt("wrong message", text);
}

// An accepted number written with 15 digits reads back to a number with
// the same text.
void PruefeGleitkomma(std::string_view text, std::string_view trenner)
{
    long double wert = 0;
    try {
        wert = fraktal::TextZuZahl(text, trenner);
    } catch (const fraktal::Konvertierungsfehler& e) {
        PruefeMeldung(e, text, " ist kein gültiger Gleitkommawert");
        return;
    }
    const std::string geschrieben = fraktal::ZahlZuText(wert, trenner);
    try {
        // Compares the written text after one more round trip, not the value, since 15 digits need
        // not give back the same long double.
        if (fraktal::ZahlZuText(fraktal::TextZuZahl(geschrieben, trenner), trenner) != geschrieben)
            verletzt("text changes on reading back", geschrieben);
    } catch (const fraktal::Konvertierungsfehler&) {
        verletzt("written text is refused", geschrieben);
    }
}

void PruefeGanzzahl(std::string_view text)
{
    std::int32_t wert = 0;
    try {
        wert = fraktal::TextZuGanzzahl(text);
    } catch (const fraktal::Konvertierungsfehler& e) {
        PruefeMeldung(e, text, " ist kein gültiger Integerwert");
        return;
    }
    try {
        // The integer must come back exactly. A failure prints the original text, not the written
        // one.
        if (fraktal::TextZuGanzzahl(fraktal::GanzzahlZuText(wert)) != wert)
            verletzt("integer changes on reading back", text);
    } catch (const fraktal::Konvertierungsfehler&) {
        verletzt("written integer is refused", text);
    }
}

// The first byte picks the separator: ",", "." or the two-byte U+066B.
std::string_view Trenner(std::uint8_t wahl)
{
    switch (wahl % 3) {
    case 0:
        return ",";
    case 1:
        return ".";
    default:
        // A two-byte separator checks that multi-byte separators are matched and skipped whole.
        return "\xD9\xAB";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    PruefeGleitkomma(text, Trenner(daten[0]));
    PruefeGanzzahl(text);
    return 0;
}
