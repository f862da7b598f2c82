/*
 * Each write sets the pixel's colour, raises that pixel's write count and appends the write to the
 * ordered log.
 */
#include "pruef/Aufzeichnung.h"

namespace pruef {

Aufzeichnung::Aufzeichnung(int breite, int hoehe)
    : breite_(breite)
    , hoehe_(hoehe)
    , farbe_(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe), fraktal::clWhite)
    , zahl_(farbe_.size(), 0)
{
}

// Only the log is cleared, so colours and per-pixel write counts go on accumulating across later
// writes.
void Aufzeichnung::Vergiss() { folge_.clear(); }

void Aufzeichnung::Schreibe(int x, int y, fraktal::Farbwert f)
{
    farbe_[Index(x, y)] = f;
    ++zahl_[Index(x, y)];
    folge_.push_back({x, y, f});
}

} // namespace pruef
