#pragma once

#include "fraktal/Farbgebung.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Zeichenparameter.h"

#include <cmath>
#include <cstdint>

namespace fraktal {

// The colour classification of one drawing, with its thresholds formed once:
// the exact 64-bit product itermax * percent, divided by 100 in extended
// precision (not integer division), compared with a strict greater-than.
// For an integer n and a threshold s, n > s holds exactly when n > floor(s),
// so each threshold is kept as that integer: |s| < 2^62, so floor(s) is
// exact in 64 bits, and the comparisons per pixel are integer ones.
//
// Relative to a picture whose smallest escape count is n0 (0 <= n0 <
// itermax), each threshold spans n0 .. itermax instead: n0 + (itermax - n0)
// * percent / 100, the product and the division as above. As n0 is an
// integer, floor(n0 + x) = n0 + floor(x); with n0 = 0 the rule is the
// classic one, threshold for threshold.
class Farbregeln {
public:
    explicit Farbregeln(const Zeichenparameter& p, std::int32_t n0 = 0)
        : schwelle1_(Schwelle(p.itermax, p.farben.Bereich1, n0))
        , schwelle2_(Schwelle(p.itermax, p.farben.Bereich2, n0))
        , schwelle3_(Schwelle(p.itermax, p.farben.Bereich3, n0))
        , schwelleHoehe_(Schwelle(p.itermax, p.farben.Hoehenlinien, n0))
        , farben_(p.farben)
    {
    }

    // First matching rule wins.
    Farbwert Farbe(std::int32_t anzahl, bool gefangen) const
    {
        if (gefangen)
            return clBlack;
        const std::int64_t n = anzahl;
        if (n > schwelle1_)
            return farben_.Bereich1Farbe;
        if (n > schwelle2_)
            return farben_.Bereich2Farbe;
        if (n > schwelle3_)
            return farben_.Bereich3Farbe;
        if (n > schwelleHoehe_)
            return farben_.Zwischenfarbe;
        return (anzahl % 2 != 0) ? farben_.Farbe1 : farben_.Farbe2;
    }

private:
    static std::int64_t Schwelle(std::int32_t itermax, std::int32_t prozent, std::int32_t n0)
    {
        const std::int64_t spanne = static_cast<std::int64_t>(itermax) - n0;
        const std::int64_t produkt = spanne * prozent;
        return n0 + static_cast<std::int64_t>(std::floor(static_cast<long double>(produkt) / 100));
    }

    std::int64_t schwelle1_;
    std::int64_t schwelle2_;
    std::int64_t schwelle3_;
    std::int64_t schwelleHoehe_;
    // Only the colours are read; the thresholds above stand for the rest.
    Farbgebung farben_;
};

} // namespace fraktal
