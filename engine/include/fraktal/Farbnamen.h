#pragma once

#include "fraktal/Farbwert.h"

#include <array>

namespace fraktal {

struct Farbname {
    const char* name;
    Farbwert wert;
};

// The 16 standard and the 4 extended colours with their identifiers, in the
// order the colour boxes list them.
inline constexpr std::array<Farbname, 20> Grundfarben{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
}};

} // namespace fraktal
