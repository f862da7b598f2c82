/*
 * Holds the picture as an RGB32 image in device pixels, made on first access. The engine fills it
 * pixel by pixel or run by run through the Pixelziel overrides, and paintEvent draws it unscaled
 * at the origin. Writes request a repaint only once until the next paint, so many writes in one
 * handler cost one update. Mouse presses are converted from logical to bitmap coordinates with the
 * bitmap's ratio.
 */
#include "Bildfeld.h"

#include "Farbtabelle.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

Bildfeld::Bildfeld(QWidget* parent) : QWidget(parent) { }

QImage& Bildfeld::Zeichenflaeche() const
{
    // The size and ratio of that moment are used; a later resize keeps this bitmap.
    if (bitmap_.isNull()) {
        const qreal dpr = devicePixelRatioF();
        bitmap_ = QImage(Bitmapgroesse(size(), dpr), QImage::Format_RGB32);
        bitmap_.setDevicePixelRatio(dpr);
        bitmap_.fill(Qt::white);
    }
    return bitmap_;
}

QSize Bildfeld::Bitmapgroesse(QSize logisch, qreal dpr)
{
    // Rounded, e.g. a width of 401 at ratio 1.5 gives 601.5, which becomes 602.
    return QSize(qRound(logisch.width() * dpr), qRound(logisch.height() * dpr));
}

int Bildfeld::Breite() const { return Zeichenflaeche().width(); }

int Bildfeld::Hoehe() const { return Zeichenflaeche().height(); }

qreal Bildfeld::Pixelverhaeltnis() const { return Zeichenflaeche().devicePixelRatio(); }

const QImage& Bildfeld::Bitmap() const { return Zeichenflaeche(); }

void Bildfeld::SetzeBitmap(const QImage& bild)
{
    bitmap_ = bild;
    update();
}

void Bildfeld::Schreibe(int x, int y, fraktal::Farbwert f)
{
    QImage& bild = Zeichenflaeche();
    // x and y must lie inside Breite() by Hoehe(); the row is addressed directly.
    reinterpret_cast<QRgb*>(bild.scanLine(y))[x] = FarbwertZuRgb(f, palette());
    Neuzeichnen();
}

// A run mostly repeats a few colours: each is converted once.
void Bildfeld::SchreibeZeile(int x0, int y, const fraktal::Farbwert* farben, int n)
{
    QRgb* zeile = reinterpret_cast<QRgb*>(Zeichenflaeche().scanLine(y)) + x0;
    const QPalette& farbsatz = palette();
    // farben[0] is read before the loop, so n must be at least 1.
    fraktal::Farbwert letzte = farben[0];
    QRgb rgb = FarbwertZuRgb(letzte, farbsatz);
    for (int i = 0; i < n; ++i) {
        if (farben[i] != letzte) {
            letzte = farben[i];
            rgb = FarbwertZuRgb(letzte, farbsatz);
        }
        zeile[i] = rgb;
    }
    Neuzeichnen();
}

void Bildfeld::Neuzeichnen()
{
    // Only the first write after a paint calls update(); paintEvent clears the flag.
    if (!neuZuZeichnen_) {
        neuZuZeichnen_ = true;
        update();
    }
}

void Bildfeld::paintEvent(QPaintEvent*)
{
    // Cleared first, so writes after this paint schedule another one.
    neuZuZeichnen_ = false;
    if (bitmap_.isNull())
        return;
    QPainter maler(this);
    maler.drawImage(QPoint(0, 0), bitmap_);
}

void Bildfeld::mousePressEvent(QMouseEvent* ereignis)
{
    const qreal dpr = Pixelverhaeltnis();
    const QPointF p = ereignis->position();
    // Rounded down, e.g. logical x 10.6 at ratio 2 gives 21.2, which becomes 21.
    const int x = static_cast<int>(std::floor(p.x() * dpr));
    const int y = static_cast<int>(std::floor(p.y() * dpr));
    emit Gedrueckt(ereignis->button(), ereignis->modifiers(), x, y);
}
