/*
 * Draws each button's glyph with QPainter into an 18 x 18 logical pixmap at several device ratios.
 * The pixmaps are bundled into one QIcon with a coloured normal form and a grey disabled form, so
 * Qt picks the right one by state and screen. FarbenFuer gives the colour pair of a kind, and one
 * drawing function per kind gives the shape. Every shape is drawn in the 18 x 18 coordinate box.
 * The button itself only sets that icon and makes Enter and Return click it.
 */
#include "Bitknopf.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Side length in logical pixels, used both for the drawing coordinates and for the icon size.
constexpr int Glyphgroesse = 18;

struct Glyphfarben {
    QColor flaeche;
    QColor kante;
};

Glyphfarben FarbenFuer(Bitknopf::Art art, bool aktiv)
{
    // Disabled glyphs share one grey pair, whatever their kind.
    if (!aktiv)
        return {QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0)};
    switch (art) {
    case Bitknopf::Art::OK:
    case Bitknopf::Art::Ignorieren:
        return {QColor(0x00, 0x80, 0x00), QColor(0x00, 0x40, 0x00)};
    case Bitknopf::Art::Abbrechen:
        return {QColor(0xE0, 0x00, 0x00), QColor(0x80, 0x00, 0x00)};
    case Bitknopf::Art::Hilfe:
        return {QColor(0x00, 0xC0, 0xC0), QColor(0x00, 0x60, 0x80)};
    }
    // Reached only for a value that is none of the enumerators.
    return {Qt::black, Qt::black};
}

QPen Strich(const QColor& farbe, qreal breite)
{
    // Round caps and joins make the line ends rounded, so the wider edge stroke shows as an even
    // rim around them.
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Each glyph is drawn twice: a wider dark edge, then the colour on top.
void ZeichneHaken(QPainter& m, const Glyphfarben& f)
{
    const QPolygonF haken{QPointF(3, 9.5), QPointF(7, 13.5), QPointF(15, 4.5)};
    // The edge is 3.6 wide and the colour 2.2, which leaves a rim of 0.7 on each side.
    m.setPen(Strich(f.kante, 3.6));
    m.drawPolyline(haken);
    m.setPen(Strich(f.flaeche, 2.2));
    m.drawPolyline(haken);
}

void ZeichneKreuz(QPainter& m, const Glyphfarben& f)
{
    // Edge first, then colour on top, as for the tick.
    for (const auto& [breite, farbe] : {std::pair{3.6, f.kante}, std::pair{2.2, f.flaeche}}) {
        m.setPen(Strich(farbe, breite));
        m.drawLine(QPointF(4, 4), QPointF(14, 14));
        m.drawLine(QPointF(14, 4), QPointF(4, 14));
    }
}

void ZeichneGehenden(QPainter& m, const Glyphfarben& f)
{
    QPainterPath figur;
    figur.moveTo(9.5, 6);   // neck
    figur.lineTo(8.5, 11);  // hip
    figur.lineTo(12.5, 16); // front leg
    figur.moveTo(8.5, 11);
    figur.lineTo(5, 16);   // back leg
    figur.moveTo(4.5, 10); // back hand
    figur.lineTo(7, 7.5);
    figur.lineTo(9.5, 7);
    figur.lineTo(13, 10); // front hand
    // The limbs are stroked in the fill colour only, without an edge pass.
    m.setPen(Strich(f.flaeche, 1.8));
    m.setBrush(Qt::NoBrush);
    m.drawPath(figur);
    m.setPen(Qt::NoPen);
    m.setBrush(f.flaeche);
    // The head is a filled circle of radius 2.1 without an outline.
    m.drawEllipse(QPointF(10, 3.5), 2.1, 2.1);
}

void ZeichneFragezeichen(QPainter& m, const Glyphfarben& f)
{
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(17);
    schrift.setBold(true);
    QPainterPath zeichen;
    // addText puts the baseline at y 0, so the glyph lies above it. Moving its bounding-box centre
    // to (9, 9) centres it, e.g. a centre of (4.7, -6.2) is moved by (4.3, 15.2).
    zeichen.addText(0, 0, schrift, QStringLiteral("?"));
    const QRectF umriss = zeichen.boundingRect();
    zeichen.translate(Glyphgroesse / 2.0 - umriss.center().x(),
                      Glyphgroesse / 2.0 - umriss.center().y());
    m.setPen(Strich(f.kante, 1.2));
    m.setBrush(f.flaeche);
    m.drawPath(zeichen);
}

QPixmap Glyph(Bitknopf::Art art, bool aktiv, qreal dpr)
{
    // For example, ratio 1.5 gives 27 x 27 device pixels, while painting coordinates stay 18 x 18.
    QPixmap bild(qRound(Glyphgroesse * dpr), qRound(Glyphgroesse * dpr));
    bild.setDevicePixelRatio(dpr);
    // Transparent, so only the strokes cover the button.
    bild.fill(Qt::transparent);
    QPainter m(&bild);
    m.setRenderHint(QPainter::Antialiasing);
    const Glyphfarben f = FarbenFuer(art, aktiv);
    switch (art) {
    case Bitknopf::Art::OK:
        ZeichneHaken(m, f);
        break;
    case Bitknopf::Art::Abbrechen:
        ZeichneKreuz(m, f);
        break;
    case Bitknopf::Art::Ignorieren:
        ZeichneGehenden(m, f);
        break;
    case Bitknopf::Art::Hilfe:
        ZeichneFragezeichen(m, f);
        break;
    }
    return bild;
}

QIcon GlyphSymbol(Bitknopf::Art art)
{
    QIcon symbol;
    // Along with 1x and 2x, the application's ratio is rendered exactly, e.g. 1.25, so a
    // fractionally scaled screen has its own pixmap.
    for (const qreal dpr : {1.0, 2.0, qGuiApp->devicePixelRatio()}) {
        symbol.addPixmap(Glyph(art, true, dpr), QIcon::Normal);
        symbol.addPixmap(Glyph(art, false, dpr), QIcon::Disabled);
    }
    return symbol;
}

} // namespace

Bitknopf::Bitknopf(Art art, const QString& beschriftung, QWidget* parent)
    : QPushButton(beschriftung, parent)
    , art_(art)
{
    setIcon(GlyphSymbol(art));
    setIconSize(QSize(Glyphgroesse, Glyphgroesse));
}

void Bitknopf::keyPressEvent(QKeyEvent* ereignis)
{
    // Both Return and keypad Enter click the button directly, and the key is not passed on.
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(ereignis);
}
