#pragma once

#include <QString>

#include <exception>

class QWidget;

// How the window shows help texts and errors; tests put in their own.
class Meldungen {
public:
    virtual ~Meldungen() = default;

    // A help text in the simple message dialog.
    virtual void ZeigeHilfe(const QString& text) = 0;

    // An error message, already in its final form (see Fehlertext).
    virtual void ZeigeFehler(const QString& text) = 0;

protected:
    Meldungen() = default;
    Meldungen(const Meldungen&) = default;
    Meldungen& operator=(const Meldungen&) = default;
};

// The message with a full stop appended when its last character sorts
// after '.' (so a message ending in a letter gets one, one ending in '.',
// '!', ')' or a blank does not).
QString Fehlertext(const QString& meldung);

// A user's text as it is shown inside a message: an ordinary text as it is;
// otherwise control characters as the symbols of U+2400 .. U+2424, its own
// isolates balanced, and the whole wrapped in FSI .. PDI, so that its
// bidirectional controls cannot reorder the words around it.
QString AngezeigteEingabe(const QString& text);

// The final text of the error box for an exception: the engine's message
// (with the user's text as AngezeigteEingabe shows it), a German text for
// running out of memory or a refusal of the system, what() of any other
// std::exception (the program's own are German); with Fehlertext's full
// stop.
QString Fehleranzeige(std::exception_ptr fehler);

// A text cut to at most about grenze characters for display: the head and
// the tail stay, the middle becomes an ellipsis. Isolates open at the cut
// are closed before the ellipsis and opened again after it, and no
// surrogate pair is split.
QString GekuerzterText(const QString& text, qsizetype grenze);

// Modal boxes captioned with the application's name, centred on the screen:
// help without an icon, word-wrapped to at most half the screen's width;
// errors with the error icon. Both with the single button "OK".
class Dialogmeldungen final : public Meldungen {
public:
    explicit Dialogmeldungen(QWidget* besitzer = nullptr) : besitzer_(besitzer) { }

    // The window the boxes belong to, once it exists.
    void SetzeBesitzer(QWidget* besitzer) { besitzer_ = besitzer; }

    void ZeigeHilfe(const QString& text) override;
    void ZeigeFehler(const QString& text) override;

private:
    QWidget* besitzer_;
};
