#pragma once

#include "fraktal/Tiefansicht.h"

#include <memory>

namespace fraktal::tief {

// Points exactly on the real axis whose orbit provably never escapes, for
// which neither perturbation nor balls could decide itermax steps in
// reasonable time: their orbits are chaotic, every step costs bits.
//
// Proof. For real c the orbit is real. Even D, 0 <= c with c^(D-1) <= 2:
// z in [-c, c] gives z^D in [0, c^D] and z^D - c in [-c, c^D - c], inside
// [-c, c] as c^D <= 2c; z_1 = -c lies in it, so |z_n|^2 <= c^2 <= 4 < 10
// for every n. Odd D, |c| <= a - a^D with a = D^(-1/(D-1)), where a - a^D
// is largest, (D - 1) / D * a: z in [-a, a] gives z^D - c in
// [-a^D - |c|, a^D + |c|], inside [-a, a]; z_1 = -c lies in it as |c| < a,
// so |z_n|^2 <= a^2 < 10. Both bounds are the tips of the set's real
// segment.
//
// The pixel's point is compared exactly, in rational arithmetic from the
// bounds' decimal texts.
class Reellpruefung {
public:
    Reellpruefung(const Grenztexte& grenzen, int breite, int hoehe, int grad);
    ~Reellpruefung();
    Reellpruefung(const Reellpruefung&) = delete;
    Reellpruefung& operator=(const Reellpruefung&) = delete;

    // Row r's points are real.
    bool ZeileReell(int r) const;
    // The point of column i (on a real row) stays in its interval forever.
    bool BleibtGefangen(int i) const;

private:
    struct Bruchzahlen;
    std::unique_ptr<Bruchzahlen> z_;
    int breite_;
    int hoehe_;
    int grad_;
};

} // namespace fraktal::tief
