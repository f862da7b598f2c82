#include "Folge.h"

#include "Befehlsfehler.h"
#include "fraktal/Tiefzahl.h"
#include "fraktal/Zahltext.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fraktal::stapel {

namespace {

constexpr long double Ln2 = 0.693147180559945309417232121458176568L;

// ln x for finite x > 0: x = m 2^e with m in [sqrt(1/2), sqrt(2)), and
// ln m = 2 atanh u, u = (m - 1) / (m + 1), |u| < 0.172, by its series to
// u^33 (the next term is below 2^-80 of the sum).
long double Ln(long double x)
{
    int e = 0;
    long double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440L) {
        m *= 2;
        --e;
    }
    const long double u = (m - 1) / (m + 1);
    const long double u2 = u * u;
    long double summe = 0;
    for (int k = 16; k >= 0; --k)
        summe = summe * u2 + 1.0L / (2 * k + 1);
    return 2 * u * summe + e * Ln2;
}

// e^y = 2^n e^r with n the nearest integer to y / ln 2, |r| <= 0.35, and
// e^r by its Taylor series to r^22 (the next term is below 2^-90).
long double Exp(long double y)
{
    const long double n = std::floor(y / Ln2 + 0.5L);
    const long double r = y - n * Ln2;
    long double summe = 1;
    for (int k = 22; k >= 1; --k)
        summe = 1 + summe * r / k;
    return std::ldexp(summe, static_cast<int>(n));
}

bool Ausgedehnt(long double von, long double bis)
{
    const long double w = bis - von;
    return std::isfinite(w) && w != 0;
}

bool GleichGerichtet(long double va, long double ba, long double vb, long double bb)
{
    return (ba - va > 0) == (bb - vb > 0);
}

struct Strecke {
    long double von;
    long double bis;
};

Strecke Zwischen(Strecke a, Strecke b, long double t)
{
    const long double wa = a.bis - a.von;
    const long double wb = b.bis - b.von;
    const long double lna = Ln(std::fabs(wa));
    const long double lnb = Ln(std::fabs(wb));
    const long double w = std::copysign(Exp(lna + t * (lnb - lna)), wa);
    // Nearly equal widths (a pan): the share of the change would be noise.
    const long double s = std::fabs(lnb - lna) < 1e-9L ? t : (wa - w) / (wa - wb);
    const long double ma = a.von / 2 + a.bis / 2;
    const long double mb = b.von / 2 + b.bis / 2;
    const long double m = ma + s * (mb - ma);
    return {m - w / 2, m + w / 2};
}

[[noreturn]] void OhneAusdehnung()
{
    throw Befehlsfehler("Für eine Zoomfolge brauchen beide Ansichten eine Breite und eine "
                        "Höhe ungleich null");
}

[[noreturn]] void Gespiegelt()
{
    throw Befehlsfehler("Für eine Zoomfolge müssen beide Ansichten gleich gespiegelt sein");
}

// The exact sign of b - a, both read where texts are told apart.
int Richtung(const std::string& a, const std::string& b)
{
    const long bits = Lesebits({a, b, a, b});
    return (Tiefzahl::AusText(b, ".", bits) - Tiefzahl::AusText(a, ".", bits)).Vorzeichen();
}

Tiefzahl Ln(const Tiefzahl& x)
{
    Tiefzahl y(x.Bits());
    mpfr_log(y.Roh(), x.Roh(), MPFR_RNDN);
    return y;
}

Tiefzahl Exp(const Tiefzahl& x)
{
    Tiefzahl y(x.Bits());
    mpfr_exp(y.Roh(), x.Roh(), MPFR_RNDN);
    return y;
}

struct Tiefstrecke {
    Tiefzahl von;
    Tiefzahl bis;
};

// Zwischen in MPFR, step for step.
Tiefstrecke TiefZwischen(const Tiefstrecke& a, const Tiefstrecke& b, const Tiefzahl& t)
{
    const Tiefzahl wa = a.bis - a.von;
    const Tiefzahl wb = b.bis - b.von;
    const Tiefzahl lna = Ln(wa.Betrag());
    const Tiefzahl lnb = Ln(wb.Betrag());
    Tiefzahl w = Exp(lna + t * (lnb - lna));
    if (wa.Vorzeichen() < 0)
        w = -w;
    const bool schwenk = (lnb - lna).Betrag() < Tiefzahl(1e-9L, t.Bits());
    const Tiefzahl s = schwenk ? t : (wa - w) / (wa - wb);
    const Tiefzahl ma = (a.von + a.bis).Halb();
    const Tiefzahl mb = (b.von + b.bis).Halb();
    const Tiefzahl m = ma + s * (mb - ma);
    return {m - w.Halb(), m + w.Halb()};
}

Tiefzahl Lies(const std::string& text, long bits) { return Tiefzahl::AusText(text, ".", bits); }

// The smaller of the two spacings (both nonzero after PruefeFolge).
Tiefzahl Abstand(const Tiefstrecke& x, const Tiefstrecke& y, int breite, int hoehe)
{
    const Tiefzahl dx = (x.bis - x.von).Betrag() / static_cast<long>(breite);
    const Tiefzahl dy = (y.bis - y.von).Betrag() / static_cast<long>(hoehe);
    return dx < dy ? dx : dy;
}

} // namespace

Grenzen Werte(const Grenztexte& texte)
{
    return {TextZuZahl(texte.links, "."), TextZuZahl(texte.rechts, "."),
            TextZuZahl(texte.unten, "."), TextZuZahl(texte.oben, ".")};
}

void PruefeFolge(const Grenzen& a, const Grenzen& b)
{
    if (!Ausgedehnt(a.links, a.rechts) || !Ausgedehnt(b.links, b.rechts)
        || !Ausgedehnt(a.unten, a.oben) || !Ausgedehnt(b.unten, b.oben))
        OhneAusdehnung();
    if (!GleichGerichtet(a.links, a.rechts, b.links, b.rechts)
        || !GleichGerichtet(a.unten, a.oben, b.unten, b.oben))
        Gespiegelt();
}

void PruefeFolge(const Grenztexte& a, const Grenztexte& b)
{
    const int xa = Richtung(a.links, a.rechts);
    const int xb = Richtung(b.links, b.rechts);
    const int ya = Richtung(a.unten, a.oben);
    const int yb = Richtung(b.unten, b.oben);
    if (xa == 0 || xb == 0 || ya == 0 || yb == 0)
        OhneAusdehnung();
    if (xa != xb || ya != yb)
        Gespiegelt();
}

Grenzen Folgebild(const Grenzen& a, const Grenzen& b, int k, int n)
{
    if (k <= 1)
        return a;
    if (k >= n)
        return b;
    const long double t = static_cast<long double>(k - 1) / (n - 1);
    const Strecke x = Zwischen({a.links, a.rechts}, {b.links, b.rechts}, t);
    const Strecke y = Zwischen({a.unten, a.oben}, {b.unten, b.oben}, t);
    return {x.von, x.bis, y.von, y.bis};
}

Grenztexte Tieffolgebild(const Grenztexte& a, const Grenztexte& b, int k, int n, int breite,
                         int hoehe)
{
    if (k <= 1)
        return a;
    if (k >= n)
        return b;
    const long bits =
        std::max(Tiefansicht(a, breite, hoehe).Bits(), Tiefansicht(b, breite, hoehe).Bits()) + 64;
    const Tiefzahl t = Tiefzahl(static_cast<long double>(k - 1), bits) / static_cast<long>(n - 1);
    const Tiefstrecke x = TiefZwischen({Lies(a.links, bits), Lies(a.rechts, bits)},
                                       {Lies(b.links, bits), Lies(b.rechts, bits)}, t);
    const Tiefstrecke y = TiefZwischen({Lies(a.unten, bits), Lies(a.oben, bits)},
                                       {Lies(b.unten, bits), Lies(b.oben, bits)}, t);
    const Tiefzahl abstand = Abstand(x, y, breite, hoehe);
    return {Grenztext(x.von, abstand, "."), Grenztext(x.bis, abstand, "."),
            Grenztext(y.von, abstand, "."), Grenztext(y.bis, abstand, ".")};
}

std::int32_t Folgeitermax(std::int32_t von, std::int32_t bis, int k, int n)
{
    if (k <= 1)
        return von;
    if (k >= n)
        return bis;
    // At 128 bits the power (below 2^31) is off by less than 2^-90, so it
    // rounds as the exact value does unless that lies this close to a half.
    constexpr long Bits = 128;
    const Tiefzahl t = Tiefzahl(static_cast<long double>(k - 1), Bits) / static_cast<long>(n - 1);
    const Tiefzahl v(static_cast<long double>(von), Bits);
    Tiefzahl itermax = v * Exp(t * Ln(Tiefzahl(static_cast<long double>(bis), Bits) / v));
    mpfr_round(itermax.Roh(), itermax.Roh());
    return static_cast<std::int32_t>(mpfr_get_si(itermax.Roh(), MPFR_RNDN));
}

} // namespace fraktal::stapel
