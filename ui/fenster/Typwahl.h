#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The six function type check boxes Grad2Box, Grad3Box, Grad4Box, Grad5Box,
// Grad6Box and ExpoBox, in that order: box i stands for type number i + 1.
inline constexpr std::size_t Typkaestchen = 6;

// What Start makes of the boxes: the type number to draw and which boxes are
// checked afterwards.
struct Typwahl {
    std::int32_t typ;                          // 1 to 6
    std::array<bool, Typkaestchen> angekreuzt; // exactly one is true
};

// The first checked box wins and the others are cleared; with none checked,
// type 1 is drawn and Grad2Box checked.
Typwahl WaehleTyp(const std::array<bool, Typkaestchen>& angekreuzt);
