#include "fraktal/Ansichtsmasse.h"

#include "fraktal/Fehler.h"
#include "fraktal/Zahltext.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <memory>

namespace fraktal {

namespace {

// The decimal places a text's digits occupy: its value is a multiple of
// 10^unten, and below 10^(oben + 1).
struct Stellenbereich {
    long oben;
    long unten;
};

// From the C notation "[sign]I.F[e[sign]X]" of the grammar: the leading
// zeros of I counted, so oben is an upper bound.
std::optional<Stellenbereich> Bereich(const std::string& c)
{
    const std::size_t punkt = c.find('.');
    const std::size_t e = c.find('e');
    const std::size_t vorn = c[0] == '-' || c[0] == '+' ? 1 : 0;
    long x = 0;
    if (e != std::string::npos) {
        const std::size_t anfang = c[e + 1] == '+' ? e + 2 : e + 1;
        const auto [p, fehler] = std::from_chars(c.data() + anfang, c.data() + c.size(), x);
        if (fehler != std::errc{} || x > AnsichtsmasseHoechststellen
            || x < -AnsichtsmasseHoechststellen)
            return std::nullopt;
    }
    const auto ganz = static_cast<long>(punkt - vorn);
    const auto bruch = static_cast<long>((e == std::string::npos ? c.size() : e) - punkt - 1);
    return Stellenbereich{x + ganz - 1, x - bruch};
}

// x within a small fraction of 10^unten of a multiple of 10^unten: that
// multiple, with its decimal exponent.
struct Genau {
    std::string text;
    long exponent;
};

// The decimal exponent of x != 0 rounded to stellen digits.
long Zehnerexponent(const Tiefzahl& x, long stellen, mpfr_rnd_t rundung)
{
    mpfr_exp_t e10 = 0;
    const std::unique_ptr<char, void (*)(char*)> ziffern(
        mpfr_get_str(nullptr, &e10, 10, static_cast<std::size_t>(stellen), x.Roh(), rundung),
        mpfr_free_str);
    return static_cast<long>(e10) - 1;
}

Genau AlsDezimalzahl(const Tiefzahl& x, long unten, std::string_view dezimaltrenner)
{
    if (x.IstNull())
        return {"0", 0};
    // The digits from the leading one down to the place of unten, the
    // exponent taken from 20 digits cut towards zero. It is one too low
    // only where x lies just below a power of ten that the exact result
    // reaches, and one digit writes that (even where the exact result is
    // 10^unten itself and the count would be none).
    const long stellen = std::max(1L, Zehnerexponent(x, 20, MPFR_RNDZ) - unten + 1);
    return {x.Text(static_cast<int>(stellen), dezimaltrenner),
            Zehnerexponent(x, stellen, MPFR_RNDN)};
}

} // namespace

// Sum and difference of two texts are multiples of 10^u, u the lowest
// place of the four, the halves multiples of 10^(u - 1); all are below
// 10^(o + 1), o the highest. Read at p >= (o - u + 4) log2(10) + 64 bits,
// each text is off by at most 2^-p 10^(o + 1), a sum or difference with its
// own rounding by 4 * 2^-p 10^(o + 1) <= 4 * 2^-64 10^(u - 3): far below
// half a unit of the place 10^(u - 1) that AlsDezimalzahl writes down to,
// so the digits written are the exact result's.
std::optional<Ansichtsmasse> BerechneAnsichtsmasse(const Grenztexte& g, int breite, int hoehe,
                                                   std::string_view dezimaltrenner)
{
    const std::array<const std::string*, 4> texte{&g.links, &g.rechts, &g.unten, &g.oben};
    std::array<std::string, 4> c;
    long oben = std::numeric_limits<long>::min();
    long unten = std::numeric_limits<long>::max();
    try {
        for (std::size_t i = 0; i < texte.size(); ++i) {
            c[i] = ZahltextInCSchreibweise(*texte[i], ".");
            const std::optional<Stellenbereich> b = Bereich(c[i]);
            if (!b)
                return std::nullopt;
            oben = std::max(oben, b->oben);
            unten = std::min(unten, b->unten);
        }
    } catch (const Konvertierungsfehler&) {
        return std::nullopt;
    }
    if (oben - unten > AnsichtsmasseHoechststellen)
        return std::nullopt;
    const long bits = (oben - unten + 4) * 10 / 3 + 64;
    const auto lies = [&](std::size_t i) { return Tiefzahl::AusText(c[i], ".", bits); };
    const Tiefzahl l = lies(0);
    const Tiefzahl r = lies(1);
    const Tiefzahl u = lies(2);
    const Tiefzahl o = lies(3);

    Ansichtsmasse m;
    m.mitteRe = AlsDezimalzahl((l + r).Halb(), unten - 1, dezimaltrenner).text;
    m.mitteIm = AlsDezimalzahl((u + o).Halb(), unten - 1, dezimaltrenner).text;
    const Genau b = AlsDezimalzahl((r - l).Betrag(), unten, dezimaltrenner);
    m.breite = b.text;
    if (b.text != "0") {
        m.tiefe = b.exponent;
    } else {
        const Tiefzahl h = (o - u).Betrag();
        if (!h.IstNull())
            m.tiefe = AlsDezimalzahl(h, unten, dezimaltrenner).exponent;
    }
    m.tief = !RasterGenau(g, breite, hoehe);
    m.stellen = m.tief ? Tiefansicht(g, breite, hoehe).Stellen() : Dezimalstellen(64);
    return m;
}

} // namespace fraktal
