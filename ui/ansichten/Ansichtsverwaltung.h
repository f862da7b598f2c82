#pragma once

#include "Verlauf.h"

#include "fraktal/Ansicht.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>

class QAction;
class QKeySequence;
class Navigation;
class QMenu;
class TGrafik_Test;

// The saved views of a window: saving and opening pictures, copy and paste,
// dropped files, the history with its steps, and the context menu listing
// them. It hears of each finished drawing from the window and draws a view
// through it; none of it changes a control's design or a handler.
//
// Every action runs as a handler of the window (TGrafik_Test::Rufe): asked
// for during a drawing, it waits for the drawing's end like other held
// input, and Abbrechen drops it with the rest. So no dialog opens while a
// drawing runs.
class Ansichtsverwaltung final : public QObject {
    Q_OBJECT

public:
    // A child of the window, connected to it.
    explicit Ansichtsverwaltung(TGrafik_Test& fenster);

    Ansichtsverwaltung(const Ansichtsverwaltung&) = delete;
    Ansichtsverwaltung& operator=(const Ansichtsverwaltung&) = delete;

    // Both show a failure in the error box. Opening writes the file's view
    // into the controls and draws it; a file that cannot be read changes
    // nothing.
    void OeffneDatei(const QString& pfad);
    // The picture of the last finished drawing, without a zoom frame.
    void SpeichereBildUnter(const QString& pfad);

    // The view of the picture on screen, once a drawing has finished.
    const std::optional<fraktal::Ansicht>& GezeichneteAnsicht() const { return ansicht_; }
    const Verlauf& Ansichtsverlauf() const { return verlauf_; }

    // A drawing of the window has finished: the picture and its view become
    // the ones to save and copy, and a history entry (or, after a step, the
    // marked one).
    void Gezeichnet(const fraktal::Ansicht& ansicht, const QImage& bild);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QAction* Aktion(const char* name, const QString& text, const QKeySequence& taste,
                    void (Ansichtsverwaltung::*handler)());
    void AktualisiereAktionen();
    void BildSpeichernDialog();
    void AnsichtOeffnenDialog();
    void KopiereBildUndAnsicht();
    void FuegeAnsichtEin();
    void AnsichtDialog();
    void VorigeAnsicht();
    void NaechsteAnsicht();
    void Blaettere(std::size_t ziel);
    void Zeichne(const fraktal::Ansicht& ansicht);
    // The window's free space opens the menu; dropped files are opened;
    // the mouse's back and forward buttons step through the history.
    bool Kontextmenue(QObject* objekt, QEvent& ereignis);
    bool Ziehen(QObject* objekt, QEvent& ereignis);
    bool Maustasten(QEvent& ereignis);

    TGrafik_Test& fenster_;
    std::optional<fraktal::Ansicht> ansicht_;
    // The picture as the last drawing left it (shared with the bitmap until
    // the next write).
    QImage gezeichnet_;
    Verlauf verlauf_;
    // The entry a history step draws; it is marked once the drawing finished.
    std::optional<std::size_t> schrittZiel_;
    // Wheel, middle button and their shortcuts; a series of its moves
    // shares one entry.
    Navigation* navigation_ = nullptr;
    QMenu* kontextmenue_ = nullptr;
    QAction* speichern_ = nullptr;
    QAction* kopieren_ = nullptr;
    QAction* zurueck_ = nullptr;
    QAction* vor_ = nullptr;
    QString ordner_;
};
