/*
 * Counts a pixel's steps exactly in rationals. The point is built from the bound texts, and z ->
 * z^grad - c is iterated in Gaussian rationals. Every value is kept so that a repeat can be
 * recognised. No count is returned once the numbers outgrow Grenzbits, or once Grenzschritte steps
 * pass without a decision.
 */
#include "fraktal/tief/Exaktpunkt.h"

#include "fraktal/tief/Bruch.h"

#include <gmpxx.h>

#include <vector>

namespace fraktal::tief {

namespace {

struct Gauss {
    mpq_class re;
    mpq_class im;
    bool operator==(const Gauss&) const = default;
};

Gauss Mal(const Gauss& a, const Gauss& b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

std::size_t Bits(const mpq_class& q)
{
    return mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2);
}

} // namespace

std::optional<std::int32_t> ExakteAnzahl(const Grenztexte& g, int breite, int hoehe, int i, int r,
                                         int grad, std::int32_t itermax)
{
    const mpq_class links = Bruch(g.links);
    const mpq_class unten = Bruch(g.unten);
    Gauss c{links + (Bruch(g.rechts) - links) * i / breite,
            unten + (Bruch(g.oben) - unten) * (hoehe - r) / hoehe};
    c.re.canonicalize();
    c.im.canonicalize();
    std::vector<Gauss> bahn{Gauss{0, 0}};
    for (std::int32_t n = 1; n <= itermax && n <= Grenzschritte; ++n) {
        Gauss z = bahn.back();
        for (int k = 1; k < grad; ++k)
            z = Mal(z, bahn.back());
        z.re -= c.re;
        z.im -= c.im;
        if (n == itermax)
            return itermax;
        if (z.re * z.re + z.im * z.im > 10)
            return n;
        if (Bits(z.re) + Bits(z.im) > Grenzbits)
            return std::nullopt;
        // A value seen before means the exact orbit cycles forever among values all at most 10, so
        // it never escapes and counts itermax.
        for (const Gauss& frueher : bahn)
            if (frueher == z)
                return itermax;
        bahn.push_back(std::move(z));
    }
    return std::nullopt;
}

} // namespace fraktal::tief
