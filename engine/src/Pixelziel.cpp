/*
 * Clips row writes to the picture, then passes only the inside part to the virtual SchreibeZeile
 * or SchreibeAnzahlen. The defaults fall back to one Schreibe per pixel, and counts are dropped
 * unless a target overrides SchreibeAnzahlen. Rahmen draws a rectangle outline through SetzePixel,
 * and Speicherziel keeps the pixels in memory.
 */
#include "fraktal/Pixelziel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace fraktal {

namespace {

// The part of the run x0 .. x0 + n - 1 of row y inside a W x H picture, as
// [von, bis); empty when none. In 64 bits, so that x0 + n cannot wrap.
struct Lauf {
    std::int64_t von;
    std::int64_t bis;
};

Lauf Innerhalb(int x0, int y, int n, int W, int H)
{
    if (y < 0 || y >= H || n <= 0)
        return {0, 0};
    // Example: x0 = -3, n = 10, W = 5 gives [0, 5). The caller then skips the first 3 source
    // values and writes 5.
    return {std::max<std::int64_t>(x0, 0), std::min<std::int64_t>(std::int64_t{x0} + n, W)};
}

} // namespace

void Pixelziel::SetzeZeile(int x0, int y, const Farbwert* farben, int n)
{
    const Lauf l = Innerhalb(x0, y, n, Breite(), Hoehe());
    if (l.von < l.bis)
        SchreibeZeile(static_cast<int>(l.von), y, farben + (l.von - x0),
                      static_cast<int>(l.bis - l.von));
}

void Pixelziel::SetzeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n)
{
    const Lauf l = Innerhalb(x0, y, n, Breite(), Hoehe());
    if (l.von < l.bis)
        SchreibeAnzahlen(static_cast<int>(l.von), y, anzahlen + (l.von - x0),
                         static_cast<int>(l.bis - l.von));
}

// Targets that keep no counts ignore them.
void Pixelziel::SchreibeAnzahlen(int, int, const std::int32_t*, int) { }

void Pixelziel::SchreibeZeile(int x0, int y, const Farbwert* farben, int n)
{
    for (int i = 0; i < n; ++i)
        Schreibe(x0 + i, y, farben[i]);
}

void Pixelziel::Rahmen(int xa, int ya, int xb, int yb, Farbwert f)
{
    const int l = std::min(xa, xb);
    // The second corner is exclusive. For xa = 2, xb = 5 the columns are 2 to 4, and corners may
    // be given in either order.
    const int r = std::max(xa, xb) - 1;
    const int o = std::min(ya, yb);
    const int u = std::max(ya, yb) - 1;
    // Equal coordinates on either axis give an empty rectangle, so nothing is drawn.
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

// Negative sizes become 0, and every pixel starts white.
Speicherziel::Speicherziel(int breite, int hoehe)
    : breite_(std::max(breite, 0))
    , hoehe_(std::max(hoehe, 0))
    , pixel_(static_cast<std::size_t>(breite_) * static_cast<std::size_t>(hoehe_), clWhite)
{
}

void Speicherziel::SchreibeZeile(int x0, int y, const Farbwert* farben, int n)
{
    // Does no bounds check; it relies on SetzeZeile having clipped the run.
    std::copy(farben, farben + n, pixel_.begin() + static_cast<std::ptrdiff_t>(Index(x0, y)));
}

} // namespace fraktal
