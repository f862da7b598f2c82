#include "fraktal/Pixelziel.h"

#include <algorithm>

namespace fraktal {

void Pixelziel::Rahmen(int xa, int ya, int xb, int yb, Farbwert f)
{
    const int l = std::min(xa, xb);
    const int r = std::max(xa, xb) - 1;
    const int o = std::min(ya, yb);
    const int u = std::max(ya, yb) - 1;
    if (r < l || u < o)
        return;
    for (int x = l; x <= r; ++x) {
        SetzePixel(x, o, f);
        SetzePixel(x, u, f);
    }
    for (int y = o; y <= u; ++y) {
        SetzePixel(l, y, f);
        SetzePixel(r, y, f);
    }
}

Speicherziel::Speicherziel(int breite, int hoehe)
    : breite_(std::max(breite, 0))
    , hoehe_(std::max(hoehe, 0))
    , pixel_(static_cast<std::size_t>(breite_) * static_cast<std::size_t>(hoehe_), clWhite)
{
}

} // namespace fraktal
