#pragma once

#include "Fahrt.h"

#include "fraktal/Tiefansicht.h"
#include "fraktal/Zeichenparameter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>

#include <optional>
#include <string>

class Bildfeld;
class QAction;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class TGrafik_Test;

// Moving the view of a window without the two presses: the wheel over the
// picture zooms about the pointer, the middle button drags the picture,
// and shortcuts zoom about the centre and shift. Each move writes the new
// bounds into the edits as the presses do, shows the old picture moved as
// a preview at once and draws as Start does; a drawing that runs is
// stopped first. The window's controls and handlers stay as they are.
class Navigation final : public QObject {
    Q_OBJECT

public:
    // Moves that follow each other closer than this are one series: its
    // finished drawings share one history entry.
    static constexpr int Serienpause = 700; // ms
    // 120 units of a wheel's angle are one notch.
    static constexpr int Rastenwinkel = 120;

    // A child of the window; watches the application's input from now on,
    // ahead of the window's input buffer.
    explicit Navigation(TGrafik_Test& fenster);
    ~Navigation() override;

    // Zoom and shift, each with its shortcut, for the context menu.
    const QList<QAction*>& Aktionen() const { return aktionen_; }

    // Asked once for each finished drawing that enters the history: true
    // if it replaces the entry of a series of moves made by an earlier
    // drawing of the same series.
    bool ErsetztEintrag();

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    // The bounds a move starts from: those of the picture on screen, or
    // those the last move wrote while its drawing has not begun yet.
    struct Ausgangsansicht {
        fraktal::Zeichenparameter parameter;
        fraktal::Grenztexte grenzen;
    };
    struct Ausstehend {
        Ausgangsansicht ansicht;
        Fahrtgrenzen texte;
    };

    // A shortcut's move: the zoom's quarter steps, the shift in eighths of
    // the picture.
    struct Tastenzug {
        int viertel;
        int achtelX;
        int achtelY;
    };
    QAction* Aktion(const char* name, const char* text, QKeyCombination taste, Tastenzug zug);
    Fahrt Tastenfahrt(const Tastenzug& zug) const;
    bool Maus(QObject* ziel, QEvent& ereignis);
    bool Rad(const QWheelEvent& rad, QPointF stelle);
    bool Taste(QObject* ziel, QEvent& ereignis);
    std::optional<QPointF> StelleImBild(QObject* ziel, QPointF stelle) const;
    QPointF Fensterstelle(QPointF stelle) const;
    QPoint Bildpixel(QPointF stelle) const;
    QPoint Verschiebung(QPointF stelle) const;

    // Runs the move as a handler of the window, at once.
    void Bewege(const Fahrt& fahrt, std::optional<QImage> quelle = std::nullopt);
    void Fahre(const Fahrt& fahrt, const std::optional<QImage>& quelle);
    void Starte(const QImage& vorher);
    Ausgangsansicht Ausgang() const;
    void SchreibeGrenzen(const Fahrtgrenzen& texte);
    bool EditsZeigen(const Fahrtgrenzen& texte) const;

    void BeginneZiehen(QObject* ziel, QPointF stelle);
    void Ziehe(QPointF stelle);
    void BeendeZiehen(QPointF stelle);

    TGrafik_Test& fenster_;
    Bildfeld* bild_;
    QList<QAction*> aktionen_;
    int winkelrest_ = 0;

    std::optional<Ausstehend> ausstehend_;
    bool eigeneZeichnung_ = false;
    bool serieEingetragen_ = false;
    QElapsedTimer letzterZug_;

    bool zieht_ = false;
    QObject* ziehZiel_ = nullptr; // where the drag's press was taken
    QPointF ziehAnfang_;
    QPoint gezeigt_;
    QImage ziehBild_;
};
