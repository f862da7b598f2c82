#include "fraktal/Tiefansicht.h"

#include "fraktal/Fehler.h"
#include "fraktal/Zahltext.h"
#include "fraktal/Zoom.h"

#include <algorithm>
#include <cmath>

namespace fraktal {

namespace {

// Enough to judge a rule whose margin is a factor of 8: the texts' own
// rounding at this precision is 2^-128 relative.
constexpr long Pruefbits = 128;

Tiefzahl Lies(const std::string& text, long bits) { return Tiefzahl::AusText(text, ".", bits); }

Tiefzahl Groesser(const Tiefzahl& a, const Tiefzahl& b) { return a < b ? b : a; }

// u (3N + 8) M <= |b - a| / (8 N), or a == b.
bool AchseGenau(const Tiefzahl& a, const Tiefzahl& b, int n)
{
    const Tiefzahl d = b - a;
    if (d.IstNull())
        return true;
    const Tiefzahl m = Groesser(a.Betrag(), b.Betrag());
    Tiefzahl fehler = m * static_cast<long>(3 * n + 8);
    mpfr_div_2ui(fehler.Roh(), fehler.Roh(), 64, MPFR_RNDN);
    const Tiefzahl achtel = d.Betrag() / static_cast<long>(8 * n);
    return !(achtel < fehler);
}

bool IstExtendedZahl(const std::string& text)
{
    try {
        return std::isfinite(TextZuZahl(text, "."));
    } catch (const Konvertierungsfehler&) {
        return false;
    }
}

// floor(log10 |x|) for x != 0: the exponent of its digits cut towards zero,
// which never carry into the next power.
long Zehnerexponent(const Tiefzahl& x)
{
    mpfr_exp_t e = 0;
    char* ziffern = mpfr_get_str(nullptr, &e, 10, 20, x.Roh(), MPFR_RNDZ);
    mpfr_free_str(ziffern);
    return static_cast<long>(e) - 1;
}

// log2 of max |bound| / spacing, rounded up, at least 0.
long Aufloesung(const Tiefzahl& groesster, const Tiefzahl& abstand)
{
    if (abstand.IstNull() || groesster.IstNull())
        return 0;
    return std::max<long>(0, groesster.Exponent() - abstand.Exponent() + 1);
}

} // namespace

// Two different texts of at most d digits are multiples of the unit 10^e
// of the last digit of the one with the smaller e, and that one is below
// 10^(d + e); so they differ by at least 10^-d / 2 of their size. Each read
// at p bits is off by at most 2^-p of its size, so their difference is off
// by at most 2^(3 - p) 10^d of itself, which is below 2^-128 for
// p = 128 + 4 d + 8 > 128 + 3 + d log2(10).
long Lesebits(const Grenztexte& g)
{
    std::size_t d = 0;
    for (const std::string* t : {&g.links, &g.rechts, &g.unten, &g.oben})
        d = std::max(d, t->size());
    return Pruefbits + 4 * static_cast<long>(d) + 8;
}

bool RasterGenau(const Grenztexte& g, int breite, int hoehe)
{
    for (const std::string* t : {&g.links, &g.rechts, &g.unten, &g.oben})
        if (!IstExtendedZahl(*t))
            return true;
    const long bits = Lesebits(g);
    return AchseGenau(Lies(g.links, bits), Lies(g.rechts, bits), breite)
        && AchseGenau(Lies(g.unten, bits), Lies(g.oben, bits), hoehe);
}

Tiefansicht::Tiefansicht(const Grenztexte& g, int breite, int hoehe)
    : breite_(breite)
    , hoehe_(hoehe)
    , bits_(Pruefbits)
{
    // First at a precision that tells the texts apart, for the magnitudes,
    // then at the one the spacing needs.
    const long lesebits = Lesebits(g);
    Tiefzahl l = Lies(g.links, lesebits);
    Tiefzahl r = Lies(g.rechts, lesebits);
    Tiefzahl u = Lies(g.unten, lesebits);
    Tiefzahl o = Lies(g.oben, lesebits);
    const Tiefzahl m = Groesser(Groesser(l.Betrag(), r.Betrag()), Groesser(u.Betrag(), o.Betrag()));
    const Tiefzahl dx = (r - l).Betrag() / static_cast<long>(breite);
    const Tiefzahl dy = (o - u).Betrag() / static_cast<long>(hoehe);
    const Tiefzahl a = dx.IstNull() ? dy : (dy.IstNull() || dx < dy ? dx : dy);
    bits_ = Aufloesung(m, a) + 80;
    links_ = Lies(g.links, bits_);
    rechts_ = Lies(g.rechts, bits_);
    unten_ = Lies(g.unten, bits_);
    oben_ = Lies(g.oben, bits_);
    groesster_ = Groesser(Groesser(links_.Betrag(), rechts_.Betrag()),
                          Groesser(unten_.Betrag(), oben_.Betrag()));
    const Tiefzahl dxg = (rechts_ - links_).Betrag() / static_cast<long>(breite);
    const Tiefzahl dyg = (oben_ - unten_).Betrag() / static_cast<long>(hoehe);
    abstand_ = dxg.IstNull() ? dyg : (dyg.IstNull() || dxg < dyg ? dxg : dyg);
}

Tiefzahl Tiefansicht::Spalte(int i) const
{
    return links_ + (rechts_ - links_) * static_cast<long>(i) / static_cast<long>(breite_);
}

Tiefzahl Tiefansicht::Zeile(int r) const
{
    return unten_ + (oben_ - unten_) * static_cast<long>(hoehe_ - r) / static_cast<long>(hoehe_);
}

std::string Tiefansicht::Breitentext(std::string_view dezimaltrenner) const
{
    const Tiefzahl b = (rechts_ - links_).Betrag();
    return (b.IstNull() ? (oben_ - unten_).Betrag() : b).Text(2, dezimaltrenner);
}

long Dezimalstellen(long bits) { return static_cast<long>(static_cast<double>(bits) * 0.30103); }

long Tiefansicht::Stellen() const { return Dezimalstellen(bits_); }

Tiefzahl Tiefansicht::MitteRe() const { return (links_ + rechts_).Halb(); }

Tiefzahl Tiefansicht::MitteIm() const { return (unten_ + oben_).Halb(); }

Tiefpaar LinkerKlickTief(const Tiefansicht& v, std::int32_t X, std::int32_t Y, long bits)
{
    const Tiefzahl l = v.Links().MitBits(bits);
    const Tiefzahl o = v.Oben().MitBits(bits);
    return {(v.Rechts() - l) * static_cast<long>(X) / static_cast<long>(v.Breite()) + l,
            o - (o - v.Unten()) * static_cast<long>(Y) / static_cast<long>(v.Hoehe())};
}

Tiefpaar RechterKlickTief(const Tiefansicht& v, std::int32_t x1, std::int32_t y1, std::int32_t Y2,
                          long bits)
{
    const Tiefzahl l = v.Links().MitBits(bits);
    const Tiefzahl o = v.Oben().MitBits(bits);
    const Tiefzahl xr =
        Tiefzahl(static_cast<long double>(Y2 - y1), bits) * Tiefzahl(Seitenfaktor, 64)
        + Tiefzahl(static_cast<long double>(x1), 64);
    return {xr * (v.Rechts() - l) / static_cast<long>(v.Breite()) + l,
            o - (o - v.Unten()) * static_cast<long>(Y2) / static_cast<long>(v.Hoehe())};
}

std::string Grenztext(const Tiefzahl& wert, const Tiefzahl& abstand,
                      std::string_view dezimaltrenner)
{
    const long bits = std::max(wert.Bits(), abstand.Bits()) + 64;
    const Tiefzahl tausendstel = abstand.Betrag() / 1000L;
    const std::string kurz = wert.Text(15, ".");
    if (!(tausendstel < (Lies(kurz, bits) - wert.MitBits(bits)).Betrag()))
        return wert.Text(15, dezimaltrenner);
    // Digits from the value's leading one down to the spacing's, plus 3:
    // the last digit's unit is then 10^(e(spacing) - 3) <= spacing / 1000,
    // and the rounding half of it.
    const long stellen = std::max<long>(15, Zehnerexponent(wert) - Zehnerexponent(abstand) + 4);
    return wert.Text(static_cast<int>(stellen), dezimaltrenner);
}

} // namespace fraktal
