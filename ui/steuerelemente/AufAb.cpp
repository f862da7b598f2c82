/*
 * Steps an integer position between 0 and 100 with two arrow buttons and with the Up and Down keys
 * of a bound edit. Every step first reads the edit's text back into the position, so a typed value
 * is where the next step starts. It then clamps, writes the new number into the edit and emits
 * Geklickt only on a real change. The arrows never take the focus, so the edit keeps it while they
 * are clicked.
 */
#include "AufAb.h"

#include "fraktal/Fehler.h"
#include "fraktal/Zahltext.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton* Pfeil(Qt::ArrowType art, QWidget* parent)
{
    auto* knopf = new QToolButton(parent);
    knopf->setArrowType(art);
    // Holding an arrow repeats clicked, and each repeat is one Schritt.
    knopf->setAutoRepeat(true);
    knopf->setFocusPolicy(Qt::NoFocus);
    return knopf;
}

} // namespace

AufAb::AufAb(QLineEdit* edit, int position, QWidget* parent)
    : QWidget(parent)
    , edit_(edit)
    , hoch_(Pfeil(Qt::UpArrow, this))
    , runter_(Pfeil(Qt::DownArrow, this))
    , position_(std::clamp(position, Minimum, Maximum))
{
    setFocusPolicy(Qt::NoFocus);
    connect(hoch_, &QToolButton::clicked, this, [this] { Schritt(Richtung::Hoch); });
    connect(runter_, &QToolButton::clicked, this, [this] { Schritt(Richtung::Runter); });
    // Key presses in the edit pass through eventFilter before the edit handles them.
    edit_->installEventFilter(this);
}

void AufAb::UebernimmText()
{
    try {
        // An out-of-range number is clamped, e.g. "250" gives 100 and "-3" gives 0.
        position_ =
            std::clamp(fraktal::TextZuGanzzahl(edit_->text().toStdString()), Minimum, Maximum);
    } catch (const fraktal::Konvertierungsfehler&) {
        // Not an integer: the arrows go on from the position they had.
    }
}

void AufAb::Schritt(Richtung richtung)
{
    UebernimmText();
    const int neu = std::clamp(position_ + (richtung == Richtung::Hoch ? 1 : -1), Minimum, Maximum);
    // At a bound, e.g. position 100 and Hoch, neu is also 100: nothing is written and no signal
    // fires.
    if (neu == position_)
        return;
    position_ = neu;
    edit_->setText(QString::number(position_));
    emit Geklickt(richtung);
}

bool AufAb::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == edit_ && ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Up || taste == Qt::Key_Down) {
            Schritt(taste == Qt::Key_Up ? Richtung::Hoch : Richtung::Runter);
            // Returning true consumes the key, so the edit never receives it.
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void AufAb::resizeEvent(QResizeEvent*)
{
    // The upper arrow gets the rounded-down half, e.g. height 21 gives 10 and 11.
    const int oben = height() / 2;
    hoch_->setGeometry(0, 0, width(), oben);
    runter_->setGeometry(0, oben, width(), height() - oben);
}
