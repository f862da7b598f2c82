#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class QEvent;
class QWidget;

// Holds the user's input to one window while it is busy (a drawing runs)
// and hands it on afterwards in the order it came, as a message queue
// would have: mouse, wheel, key and shortcut events aimed at the window, any
// of its controls or an action added to them are copied and kept, and so
// are handler calls that arrive meanwhile. Two things are answered at once instead: Esc asks for
// the work to stop (abbrechen), and a click on the quit button or the
// window's close button asks for the program's end (beenden).
class Eingabepuffer final : public QObject {
public:
    struct Aufrufe {
        std::function<void()> abbrechen;
        std::function<void()> beenden;
    };

    // Watches every event of the application from now on.
    Eingabepuffer(QWidget& fenster, const QWidget& beendenKnopf, Aufrufe aufrufe);
    ~Eingabepuffer() override;

    Eingabepuffer(const Eingabepuffer&) = delete;
    Eingabepuffer& operator=(const Eingabepuffer&) = delete;

    // While locked, input is held; after unlocking, new input still queues
    // behind what is held until GibFrei has handed all of it on.
    void Sperre() { gesperrt_ = true; }
    void Entsperre() { gesperrt_ = false; }
    bool Gesperrt() const { return gesperrt_; }

    bool HatGehaltenes() const { return !eintraege_.empty(); }
    // True while GibFrei hands input on (a handler it reaches runs now).
    bool GibtFrei() const { return gibtFrei_; }

    // A handler call to run in its turn.
    void Nachholen(std::function<void()> aufruf);

    // Drops everything held.
    void Verwirf() { eintraege_.clear(); }

    // Hands the held input on, oldest first, until none is left or a
    // handler locks again (the rest then waits for the next GibFrei).
    void GibFrei();

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    struct Eintrag {
        QPointer<QObject> ziel;
        std::unique_ptr<QEvent> ereignis;
        std::function<void()> aufruf;
    };

    bool GehoertZumFenster(const QObject* ziel) const;
    bool AufBeenden(const QObject* ziel, const QEvent& ereignis) const;
    // Esc, the quit button and the close button while locked; true if
    // answered.
    bool Beantworte(QObject* ziel, QEvent& ereignis);

    QWidget& fenster_;
    const QWidget& beenden_;
    Aufrufe aufrufe_;
    std::deque<Eintrag> eintraege_;
    bool gesperrt_ = false;
    bool gibtFrei_ = false;
};
