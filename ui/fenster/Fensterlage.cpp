#include "Fensterlage.h"

#include <algorithm>

namespace {

// One axis: the start moved just enough for [start, start + laenge) to lie
// in [anfang, ende); at anfang if it is longer.
int Achse(int start, int laenge, int anfang, int ende)
{
    return std::max(anfang, std::min(start, ende - laenge));
}

} // namespace

QPoint Fensterlage(QPoint gewuenscht, QSize aussen, const QRect& verfuegbar)
{
    return {Achse(gewuenscht.x(), aussen.width(), verfuegbar.left(),
                  verfuegbar.left() + verfuegbar.width()),
            Achse(gewuenscht.y(), aussen.height(), verfuegbar.top(),
                  verfuegbar.top() + verfuegbar.height())};
}
