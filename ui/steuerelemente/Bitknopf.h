#pragma once

#include <QPushButton>

class QKeyEvent;

// A push button with an 18 x 18 glyph left of its caption, chosen by its
// kind, and a grey form of the glyph while disabled. Enter or Return
// presses it while it has the focus.
class Bitknopf final : public QPushButton {
    Q_OBJECT

public:
    enum class Art {
        OK,         // green tick
        Abbrechen,  // red cross
        Ignorieren, // green walking figure
        Hilfe,      // cyan question mark
    };

    Bitknopf(Art art, const QString& beschriftung, QWidget* parent);

    Art Knopfart() const { return art_; }

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    Art art_;
};
