#include "Folge.h"

#include "Befehlsfehler.h"

#include <cmath>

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

} // namespace

void PruefeFolge(const Grenzen& a, const Grenzen& b)
{
    if (!Ausgedehnt(a.links, a.rechts) || !Ausgedehnt(b.links, b.rechts)
        || !Ausgedehnt(a.unten, a.oben) || !Ausgedehnt(b.unten, b.oben))
        throw Befehlsfehler("Für eine Zoomfolge brauchen beide Ansichten eine Breite und eine "
                            "Höhe ungleich null");
    if (!GleichGerichtet(a.links, a.rechts, b.links, b.rechts)
        || !GleichGerichtet(a.unten, a.oben, b.unten, b.oben))
        throw Befehlsfehler("Für eine Zoomfolge müssen beide Ansichten gleich gespiegelt sein");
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

} // namespace fraktal::stapel
