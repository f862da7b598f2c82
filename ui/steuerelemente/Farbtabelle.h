#pragma once

#include "fraktal/Farbwert.h"

#include <QPalette>
#include <QRgb>

#include <span>

// The colours the colour boxes offer, in their order: the 16 standard
// colours, the 4 extended ones, then the desktop's system colours
// (0xFF000000 plus the classic index), each with its cl identifier.
struct Farbeintrag {
    const char* name;
    fraktal::Farbwert wert;
};

std::span<const Farbeintrag> Farbliste();

// The RGB of a colour value; a system colour is looked up in the palette
// now, an unknown system index gives black.
QRgb FarbwertZuRgb(fraktal::Farbwert farbe, const QPalette& palette);
