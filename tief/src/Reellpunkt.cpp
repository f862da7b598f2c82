/*
 * Answers two questions about the real axis exactly, in rationals taken from the bound texts:
 * whether a row's imaginary part is zero, and whether a column's real point passes the
 * BleibtGefangen test. The four bounds are parsed once in the constructor and kept behind a
 * pointer, which the queries only read.
 */
#include "fraktal/tief/Reellpunkt.h"

#include "fraktal/tief/Bruch.h"

#include <gmpxx.h>

#include <string>

namespace fraktal::tief {

namespace {

mpq_class Potenz(const mpq_class& x, int n)
{
    mpq_class p = 1;
    for (int k = 0; k < n; ++k)
        p *= x;
    return p;
}

} // namespace

struct Reellpruefung::Bruchzahlen {
    mpq_class links;
    mpq_class rechts;
    mpq_class unten;
    mpq_class oben;
};

Reellpruefung::Reellpruefung(const Grenztexte& g, int breite, int hoehe, int grad)
    : z_(std::make_unique<Bruchzahlen>(
        Bruchzahlen{Bruch(g.links), Bruch(g.rechts), Bruch(g.unten), Bruch(g.oben)}))
    , breite_(breite)
    , hoehe_(hoehe)
    , grad_(grad)
{
}

Reellpruefung::~Reellpruefung() = default;

bool Reellpruefung::ZeileReell(int r) const
{
    const mpq_class im = z_->unten + (z_->oben - z_->unten) * (hoehe_ - r) / hoehe_;
    return sgn(im) == 0;
}

bool Reellpruefung::BleibtGefangen(int i) const
{
    const mpq_class re = z_->links + (z_->rechts - z_->links) * i / breite_;
    if (grad_ % 2 == 0)
        return sgn(re) >= 0 && Potenz(re, grad_ - 1) <= 2;
    // |c| <= (D - 1) / D * D^(-1/(D-1)), the largest a - a^D, taken at
    // a = D^(-1/(D-1)): raised to the power D - 1, a comparison of rationals.
    return Potenz(abs(re), grad_ - 1) * grad_ * Potenz(mpq_class(grad_), grad_ - 1)
        <= Potenz(mpq_class(grad_ - 1), grad_ - 1);
}

} // namespace fraktal::tief
