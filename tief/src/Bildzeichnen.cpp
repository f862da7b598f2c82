/*
 * Hands the image to the plain renderer when RasterGenau accepts the bounds at the target's size,
 * and otherwise to the deep renderer, which alone receives the reference store.
 */
#include "fraktal/Bildzeichnen.h"

#include "fraktal/Tiefzeichnen.h"
#include "fraktal/Zeichnen.h"

#include <utility>

namespace fraktal {

void ZeichneBild(const Zeichenparameter& p, const Grenztexte& grenzen, Funktionstyp typ,
                 Pixelziel& ziel, Zeichenwerk& werk, std::stop_token stop, Referenzvorrat* vorrat)
{
    if (RasterGenau(grenzen, ziel.Breite(), ziel.Hoehe()))
        return Zeichnen(p, typ, ziel, werk, stop);
    ZeichneTief(p, grenzen, typ, ziel, werk, std::move(stop), vorrat);
}

} // namespace fraktal
