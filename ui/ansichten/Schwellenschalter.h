#pragma once

#include <QObject>

class QAction;
class QMenu;
class TGrafik_Test;

// The context menu's checkable "Schwellen relativ zum Bild": taking the
// thresholds from the picture's smallest escape count up to itermax
// instead of from 0. Checking it stores the choice in the window's
// settings, as a threshold arrow stores its value (run as the window's
// handler, so it waits for a running drawing); the next Start shows it.
// Whenever the menu opens, the mark shows the settings as they stand (a
// view drawn or Zurück may have changed them).
class Schwellenschalter final : public QObject {
    Q_OBJECT

public:
    // Appends the action to menu; a child of menu.
    Schwellenschalter(TGrafik_Test& fenster, QMenu& menu);

    QAction& Aktion() const { return *aktion_; }

private:
    void ZeigeStand();

    TGrafik_Test& fenster_;
    QAction* aktion_ = nullptr;
};
