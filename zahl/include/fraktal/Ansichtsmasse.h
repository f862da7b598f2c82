#pragma once

#include "fraktal/Tiefansicht.h"

#include <optional>
#include <string>
#include <string_view>

namespace fraktal {

// What a view's four bound texts say about it as a whole, for reading.
// The centre and the width are exact decimals: every digit they have, and
// no more (the rounding shown at its definition).
struct Ansichtsmasse {
    std::string mitteRe; // (links + rechts) / 2
    std::string mitteIm; // (unten + oben) / 2
    std::string breite;  // |rechts - links|
    // floor(log10) of the width, of the height where the width is zero;
    // none where both are.
    std::optional<long> tiefe;
    // The decimal digits the drawing computes with: the deep renderer's
    // working precision, or the extended format's.
    long stellen = 0;
    bool tief = false;
};

// No view comes near this many decimal places between the highest digit
// and the lowest of its texts; beyond it the texts are not summed exactly.
inline constexpr long AnsichtsmasseHoechststellen = 200000;

// For the texts in file notation and a picture of breite x hoehe pixels,
// the numbers written with dezimaltrenner. None for a text outside the
// grammar or one whose digits span more than AnsichtsmasseHoechststellen.
std::optional<Ansichtsmasse> BerechneAnsichtsmasse(const Grenztexte& grenzen, int breite, int hoehe,
                                                   std::string_view dezimaltrenner);

} // namespace fraktal
