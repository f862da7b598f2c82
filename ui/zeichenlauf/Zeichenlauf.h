#pragma once

#include "fraktal/Anzahlbild.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zeichenauftrag.h"
#include "fraktal/Zeichenparameter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>

class Bildfeld;
class QEventLoop;
class QProgressDialog;
class QWidget;

namespace fraktal {
class Referenzvorrat;
class Zeichenwerk;
} // namespace fraktal

// Runs drawings for a window while its event loop goes on: the points are
// computed in the background (fraktal::Zeichenauftrag), the pixels are
// written into the picture on this thread only, in the plain loop's order.
// A short drawing shows its picture whole at its end; a longer one shows
// the rows done at every tick, and after a while a progress dialog with
// "Abbrechen". Rows are written into the picture at every tick from the
// start; during the first moments with the picture's repaints held back.
class Zeichenlauf final : public QObject {
    Q_OBJECT

public:
    struct Zeitplan {
        // A drawing done by then appears whole, as if drawn at once.
        std::chrono::milliseconds sofort{250};
        // Then the rows done are shown this often.
        std::chrono::milliseconds takt{40};
        // The progress dialog appears after this.
        std::chrono::milliseconds dialog{1000};
    };

    enum class Ausgang { Fertig, Abgebrochen };

    // The dialog belongs to fenster; the points are computed on werk.
    Zeichenlauf(QWidget& fenster, fraktal::Zeichenwerk& werk, Zeitplan plan);
    Zeichenlauf(QWidget& fenster, fraktal::Zeichenwerk& werk);
    // Waits for drawings still finishing their last rows after a cancel.
    ~Zeichenlauf() override;

    // Draws into bild and returns once the drawing has ended, running the
    // event loop meanwhile. Throws the drawing's error (the pixels written
    // before it are in bild); after Abbrechen returns at once with the
    // rows done so far in bild.
    Ausgang Zeichne(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ, Bildfeld& bild);
    // The same for the view of grenzen, p's bounds being their texts read
    // into extended: the deep renderer where the extended grid is not exact
    // (fraktal::ZeichneBild), with the depth in the progress dialog, its
    // numbers written with dezimaltrenner.
    Ausgang Zeichne(const fraktal::Zeichenparameter& p, const fraktal::Grenztexte& grenzen,
                    fraktal::Funktionstyp typ, Bildfeld& bild, const std::string& dezimaltrenner);

    bool Laeuft() const { return auftrag_ != nullptr; }

    // Drawings begun so far, each of which counted its points.
    std::uint64_t Zeichnungen() const { return nummer_; }

    // The step counts of the last drawing Zeichne finished, taken out;
    // empty after a cancel or an error.
    fraktal::Anzahlbild NimmAnzahlen() { return std::exchange(anzahlen_, {}); }

    // Stops the running drawing: Zeichne returns as soon as control is
    // back in its loop.
    void Abbrechen();

signals:
    // The user pressed "Abbrechen" (or Esc) in the progress dialog.
    void VomBenutzerAbgebrochen();

protected:
    bool event(QEvent* ereignis) override;

private:
    Ausgang Laufe(fraktal::Zeichenauftrag::Zeichnung zeichnung, Bildfeld& bild);
    void Takt();
    void Beendet(std::uint64_t nummer);
    void Uebertrage();
    void ZeigeBild();
    void ZeigeFortschritt();
    void Beende(Ausgang ausgang);
    void RaeumeNachlauf();

    QWidget& fenster_;
    fraktal::Zeichenwerk& werk_;
    Zeitplan plan_;
    // The last deep drawing's reference orbit, for the next drawing (a
    // zoom into it, a step back) to use again.
    std::shared_ptr<fraktal::Referenzvorrat> vorrat_;

    // The running drawing, and the cancelled ones whose threads still
    // finish the rows they had begun.
    std::unique_ptr<fraktal::Zeichenauftrag> auftrag_;
    std::list<std::unique_ptr<fraktal::Zeichenauftrag>> nachlauf_;
    std::uint64_t nummer_ = 0; // of the running drawing

    Bildfeld* bild_ = nullptr;
    QEventLoop* schleife_ = nullptr;
    Ausgang ausgang_ = Ausgang::Fertig;
    QElapsedTimer uhr_;
    QTimer takt_;
    std::unique_ptr<QProgressDialog> dialog_;
    QString tiefe_; // the progress dialog's depth line, if any
    fraktal::Anzahlbild anzahlen_;
};
