#pragma once

#include "fraktal/Tiefansicht.h"
#include "fraktal/Zeichenparameter.h"

#include <QImage>

#include <string>

// A move of the view on screen, in its picture pixels: a zoom by 2^(viertel
// / 4) about pixel (x, y), which stays where it is (viertel > 0 in, < 0
// out), and a shift of the picture by (dx, dy) pixels (the view moves the
// other way). The new view is the frame of the old picture with the upper
// left corner at column x - s x - dx, row y - s y - dy and the size s W x
// s H, s = 2^(-viertel / 4): for whole notches and shifts every one of
// these pixel coordinates is exact.
struct Fahrt {
    int x = 0;
    int y = 0;
    int viertel = 0;
    int dx = 0;
    int dy = 0;
};

// The four bound texts of the new view, in the edits' notation.
struct Fahrtgrenzen {
    std::string links;
    std::string rechts;
    std::string unten;
    std::string oben;
};

// The new bounds as the presses compute theirs: where the extended grid
// draws the view on screen (grenzen, read into p) and the new one, in
// extended with the presses' formulas at the frame's (fractional) pixels;
// otherwise in MPFR at the view's precision plus guard bits. Each text
// holds its value to a thousandth of the new pixel spacing (fraktal::
// Grenztext). Throws Gleitkommafehler where extended overflows.
Fahrtgrenzen BerechneFahrt(const fraktal::Zeichenparameter& p, const fraktal::Grenztexte& grenzen,
                           int breite, int hoehe, const Fahrt& fahrt,
                           const std::string& dezimaltrenner);

// The old picture moved as the view: pixel (i, j) of the result shows the
// old pixel under the centre of i, j in the frame, (x0 + (i + 1/2) s, y0 +
// (j + 1/2) s) rounded down, where the frame begins at (x0, y0); pixels
// the old picture does not cover get fuellung.
QImage Vorschaubild(const QImage& alt, const Fahrt& fahrt, QRgb fuellung);
