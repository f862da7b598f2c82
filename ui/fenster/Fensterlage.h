#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of outer size aussen goes that wants to stand at
// gewuenscht: there if it fits into verfuegbar (the screen's area without
// panels), else moved just enough to fit; a window wider or higher than
// verfuegbar goes to its left or top edge.
QPoint Fensterlage(QPoint gewuenscht, QSize aussen, const QRect& verfuegbar);
