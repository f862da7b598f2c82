#pragma once

#include "fraktal/Pixelziel.h"

#include <QImage>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

// The picture control: its bitmap is made white at the control's size in
// device pixels on first access and kept for the control's lifetime. It is
// shown 1:1 (device pixel to device pixel) and repainted by the event loop
// after a write, i.e. once the writing handler has returned. The engine
// draws into it as a Pixelziel in device pixels.
class Bildfeld final : public QWidget, public fraktal::Pixelziel {
    Q_OBJECT

public:
    explicit Bildfeld(QWidget* parent);

    int Breite() const override;
    int Hoehe() const override;

    // The bitmap's size for a control of the given logical size.
    static QSize Bitmapgroesse(QSize logisch, qreal dpr);

    // Bitmap pixels per logical pixel, fixed when the bitmap is made.
    qreal Pixelverhaeltnis() const;

    const QImage& Bitmap() const;

    // Puts back a bitmap taken earlier with Bitmap() (same size), e.g. the
    // picture before a drawing that failed half-way.
    void SetzeBitmap(const QImage& bild);

signals:
    // A press at picture pixel (x, y) of the bitmap.
    void Gedrueckt(Qt::MouseButton knopf, Qt::KeyboardModifiers umschaltung, int x, int y);

protected:
    void Schreibe(int x, int y, fraktal::Farbwert f) override;
    void SchreibeZeile(int x0, int y, const fraktal::Farbwert* farben, int n) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;

private:
    QImage& Zeichenflaeche() const;
    void Neuzeichnen();

    mutable QImage bitmap_;
    bool neuZuZeichnen_ = false;
};
