#pragma once

#include <cstdint>
#include <vector>

// An independent evaluation of the escape-time iteration with MPFR, rounding
// every operation to the x87 extended format (64-bit significand, x87
// exponent range with denormals). The power formulas are evaluated term by
// term from a written-out description, not with the engine's code.
namespace orakel {

struct Ergebnis {
    std::int32_t anzahl;
    bool gefangen;
};

// typ: 1 = z^2 ... 5 = z^6, 6 = e^z (exp, sin and cos correctly rounded to
// 64 bits, which the processor's instructions need not be).
Ergebnis Iteration(std::int32_t itermax, int typ, long double cRe, long double cIm);

// For type 6: the smallest relative distance |(|z|^2 - 200) / 200| seen over
// the steps of the orbit, a measure of how close the count is to changing.
struct ErgebnisMitAbstand {
    Ergebnis ergebnis;
    double kleinsterAbstand;
};
ErgebnisMitAbstand IterationMitAbstand(std::int32_t itermax, int typ, long double cRe,
                                       long double cIm);

// z after every step of the orbit, up to and including the last one.
struct Wert {
    long double x;
    long double y;
};
std::vector<Wert> Bahn(std::int32_t itermax, int typ, long double cRe, long double cIm);

// e^x, sin y, cos y of an extended value, correctly rounded to extended.
long double Exp(long double x);
long double Sin(long double y);
long double Cos(long double y);

} // namespace orakel
