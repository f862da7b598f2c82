/*
 * Holds one window's input while locked and replays it afterwards in arrival order, through an
 * event filter on the whole application. Input events aimed at the window, its widgets or their
 * actions are cloned into a deque, and Nachholen adds handler calls to the same deque. GibFrei
 * drains the deque oldest first and stops when a handler locks again. While locked, a close
 * request, Esc and a left-button release on the quit button are answered at once through the
 * callbacks instead of being queued.
 */
#include "Eingabepuffer.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Only these types are held; paint, timer and other events go through, so the window keeps
// repainting while locked.
bool IstEingabe(QEvent::Type art)
{
    switch (art) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

Eingabepuffer::Eingabepuffer(QWidget& fenster, const QWidget& beendenKnopf, Aufrufe aufrufe)
    : fenster_(fenster)
    , beenden_(beendenKnopf)
    , aufrufe_(std::move(aufrufe))
{
    QCoreApplication::instance()->installEventFilter(this);
}

Eingabepuffer::~Eingabepuffer()
{
    // The application may already be gone when this object is destroyed after it.
    if (QCoreApplication* anwendung = QCoreApplication::instance())
        anwendung->removeEventFilter(this);
}

void Eingabepuffer::Nachholen(std::function<void()> aufruf)
{
    // A null target marks a call entry; GibFrei checks aufruf first.
    eintraege_.push_back({nullptr, nullptr, std::move(aufruf)});
}

void Eingabepuffer::GibFrei()
{
    // A handler reached from the loop may call GibFrei again; that inner call returns at once.
    if (gibtFrei_)
        return; // the loop further up the stack goes on with the rest
    gibtFrei_ = true;
    while (!gesperrt_ && !eintraege_.empty()) {
        // Moved out before running, so a handler may push to the deque or clear it without
        // invalidating this entry.
        Eintrag e = std::move(eintraege_.front());
        eintraege_.pop_front();
        if (e.aufruf)
            e.aufruf();
        else if (e.ziel)
            QCoreApplication::sendEvent(e.ziel, e.ereignis.get());
    }
    gibtFrei_ = false;
}

// A shortcut goes to its action, which is no widget: it belongs to the
// window when one of the widgets it was added to does.
bool Eingabepuffer::GehoertZumFenster(const QObject* ziel) const
{
    if (ziel == fenster_.windowHandle())
        return true;
    if (const auto* aktion = qobject_cast<const QAction*>(ziel)) {
        for (const QObject* an : aktion->associatedObjects())
            if (an->isWidgetType() && static_cast<const QWidget*>(an)->window() == &fenster_)
                return true;
        return false;
    }
    return ziel->isWidgetType() && static_cast<const QWidget*>(ziel)->window() == &fenster_;
}

// A window-level event names the control under the pointer only by its
// position in the window.
bool Eingabepuffer::AufBeenden(const QObject* ziel, const QEvent& ereignis) const
{
    const auto& maus = static_cast<const QMouseEvent&>(ereignis);
    if (maus.button() != Qt::LeftButton)
        return false;
    if (ziel == &beenden_)
        return true;
    return ziel == fenster_.windowHandle()
        && fenster_.childAt(maus.position().toPoint()) == &beenden_;
}

bool Eingabepuffer::Beantworte(QObject* ziel, QEvent& ereignis)
{
    switch (ereignis.type()) {
    case QEvent::Close:
        if (ziel != &fenster_)
            return false;
        // Ignored so the window stays open; the callback decides.
        ereignis.ignore();
        aufrufe_.beenden();
        return true;
    case QEvent::KeyPress:
        if (static_cast<const QKeyEvent&>(ereignis).key() != Qt::Key_Escape)
            return false;
        aufrufe_.abbrechen();
        return true;
    case QEvent::MouseButtonRelease:
        if (!AufBeenden(ziel, ereignis))
            return false;
        aufrufe_.beenden();
        return true;
    default:
        return false;
    }
}

bool Eingabepuffer::eventFilter(QObject* ziel, QEvent* ereignis)
{
    // Unlocked with three held entries and no replay running, new input still queues behind them.
    if (!gesperrt_ && (eintraege_.empty() || gibtFrei_))
        return false;
    if (!GehoertZumFenster(ziel))
        return false;
    // Answered only while locked; after unlocking, Esc waits its turn like other keys.
    if (gesperrt_ && Beantworte(ziel, *ereignis))
        return true;
    if (!IstEingabe(ereignis->type()))
        return false;
    // Cloned because Qt keeps ownership of the original; returning true stops its delivery.
    eintraege_.push_back({ziel, std::unique_ptr<QEvent>(ereignis->clone()), {}});
    return true;
}
