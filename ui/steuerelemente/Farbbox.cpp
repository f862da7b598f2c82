/*
 * Fills a combo box from Farbliste, each item with a swatch icon, the colour's name as text and
 * the colour value as item data. It then selects the starting colour by that data. Swatch colours
 * are resolved through the box's palette once, at construction. A delegate fixes each list row to
 * Eintragshoehe, and the popup is widened before it opens so that long names fit.
 */
#include "Farbbox.h"

#include "Farbtabelle.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace {

class Farbdelegat final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style's width is kept and only the height is replaced.
        QSize groesse = QStyledItemDelegate::sizeHint(option, index);
        groesse.setHeight(Farbbox::Eintragshoehe);
        return groesse;
    }
};

// A swatch with a black outline, at 1x and 2x for crisp high-DPI display.
QIcon Farbfeld(QRgb farbe)
{
    QIcon symbol;
    for (const qreal dpr : {1.0, 2.0}) {
        // 16 x 10 logical pixels, i.e. 32 x 20 device pixels at ratio 2.
        QPixmap bild(qRound(16 * dpr), qRound(10 * dpr));
        bild.setDevicePixelRatio(dpr);
        bild.fill(Qt::transparent);
        QPainter m(&bild);
        m.setPen(Qt::black);
        m.setBrush(QColor::fromRgb(farbe));
        // The 0.5 offset puts the one-pixel outline on pixel centres, so a 15 x 9 rectangle fills
        // the 16 x 10 swatch.
        m.drawRect(QRectF(0.5, 0.5, 15, 9));
        m.end();
        symbol.addPixmap(bild);
    }
    return symbol;
}

} // namespace

Farbbox::Farbbox(fraktal::Farbwert auswahl, QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new Farbdelegat(this));
    setIconSize(QSize(16, 10));
    // The value is stored as quint32, and findData looks it up as the same type.
    for (const Farbeintrag& e : Farbliste())
        addItem(Farbfeld(FarbwertZuRgb(e.wert, palette())), QString::fromLatin1(e.name),
                QVariant::fromValue<quint32>(e.wert));
    WaehleFarbe(auswahl);
}

// With no current item the data is invalid, and the result is 0.
fraktal::Farbwert Farbbox::GewaehlteFarbe() const { return currentData().value<quint32>(); }

void Farbbox::WaehleFarbe(fraktal::Farbwert farbe)
{
    const int index = findData(QVariant::fromValue<quint32>(farbe));
    // A colour not in the list leaves the selection unchanged.
    if (index >= 0)
        setCurrentIndex(index);
}

void Farbbox::showPopup()
{
    // The identifiers are wider than the box; the list shows them whole.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    QComboBox::showPopup();
}
