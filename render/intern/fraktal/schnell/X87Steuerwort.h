#pragma once

#include <cstdint>

namespace fraktal::x87 {

// The x87 control word: precision, rounding and exception masks.
inline std::uint16_t LiesSteuerwort()
{
    std::uint16_t wort = 0;
    asm volatile("fnstcw %0" : "=m"(wort));
    return wort;
}

// fesetenv need not carry the precision control over, so a thread that takes
// over another's arithmetic loads the control word as a whole.
inline void LadeSteuerwort(std::uint16_t wort) { asm volatile("fldcw %0" : : "m"(wort)); }

} // namespace fraktal::x87
