#pragma once

#include <cstdint>

namespace fraktal {

// A colour as 0x00BBGGRR (red in the low byte). A value whose high byte is
// 0xFF names a desktop system colour; the pixel target resolves it to RGB
// when it writes the pixel, so the engine never needs the toolkit.
using Farbwert = std::uint32_t;

inline constexpr Farbwert clBlack = 0x000000;
inline constexpr Farbwert clMaroon = 0x000080;
inline constexpr Farbwert clGreen = 0x008000;
inline constexpr Farbwert clOlive = 0x008080;
inline constexpr Farbwert clNavy = 0x800000;
inline constexpr Farbwert clPurple = 0x800080;
inline constexpr Farbwert clTeal = 0x808000;
inline constexpr Farbwert clGray = 0x808080;
inline constexpr Farbwert clSilver = 0xC0C0C0;
inline constexpr Farbwert clRed = 0x0000FF;
inline constexpr Farbwert clLime = 0x00FF00;
inline constexpr Farbwert clYellow = 0x00FFFF;
inline constexpr Farbwert clBlue = 0xFF0000;
inline constexpr Farbwert clFuchsia = 0xFF00FF;
inline constexpr Farbwert clAqua = 0xFFFF00;
inline constexpr Farbwert clWhite = 0xFFFFFF;
inline constexpr Farbwert clMoneyGreen = 0xC0DCC0;
inline constexpr Farbwert clSkyBlue = 0xF0CAA6;
inline constexpr Farbwert clCream = 0xF0FBFF;
inline constexpr Farbwert clMedGray = 0xA4A0A0;

inline constexpr Farbwert SystemfarbeMarke = 0xFF000000;
// The classic system colour indices run from 0 to 30.
inline constexpr std::uint32_t Systemfarbanzahl = 31;

constexpr bool IstSystemfarbe(Farbwert f) { return (f & 0xFF000000u) == SystemfarbeMarke; }

// Index of a system colour value (its low 24 bits).
constexpr std::uint32_t Systemfarbindex(Farbwert f) { return f & 0x00FFFFFFu; }

constexpr std::uint8_t Rotanteil(Farbwert f) { return static_cast<std::uint8_t>(f & 0xFFu); }
constexpr std::uint8_t Gruenanteil(Farbwert f)
{
    return static_cast<std::uint8_t>((f >> 8) & 0xFFu);
}
constexpr std::uint8_t Blauanteil(Farbwert f)
{
    return static_cast<std::uint8_t>((f >> 16) & 0xFFu);
}

} // namespace fraktal
