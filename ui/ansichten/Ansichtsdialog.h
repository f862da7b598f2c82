#pragma once

#include "Unit1.h"

#include <QDialog>
#include <QSize>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;

// "Ansicht": the four bounds of the edits with all their digits, to read
// and to edit, and what they make of the view: its centre, its width, the
// power of ten of its depth and the digits the drawing computes with. OK
// hands the four texts to the window, which draws them as Start does; the
// dialog closes once that drawing has finished and otherwise stays open
// with the texts as they were typed. Abbrechen changes nothing.
class Ansichtsdialog final : public QDialog {
    Q_OBJECT

public:
    // Draws the texts; true when the dialog is done (drawn, or the window
    // is closing).
    using Zeichnen = std::function<bool(const TGrafik_Test::Grenzeingaben& texte)>;

    // bild: the picture's size, for the precision of the drawing.
    Ansichtsdialog(QWidget& besitzer, const TGrafik_Test::Grenzeingaben& grenzen, QSize bild,
                   std::string dezimaltrenner, Zeichnen zeichnen);

    // The four fields' texts, line breaks taken out (a number broken over
    // lines where it was copied from is one number).
    TGrafik_Test::Grenzeingaben Eingaben() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void BaueAuf(const TGrafik_Test::Grenzeingaben& grenzen);
    // Centre, width, depth and digits for the fields as they stand.
    void Aktualisiere();
    void Uebernimm();

    QSize bild_;
    std::string dezimaltrenner_;
    Zeichnen zeichnen_;
    std::array<QPlainTextEdit*, 4> grenzen_{};
    QPlainTextEdit* mitteRe_ = nullptr;
    QPlainTextEdit* mitteIm_ = nullptr;
    QPlainTextEdit* breite_ = nullptr;
    QLabel* tiefe_ = nullptr;
    QLabel* stellen_ = nullptr;
};
