#pragma once

#include "AufAb.h"
#include "Formular.h"
#include "Meldungen.h"
#include "Verlauf.h"
#include "fraktal/Ansicht.h"
#include "fraktal/Zeichenparameter.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class Eingabepuffer;
class QKeyEvent;
class QKeySequence;
class QLineEdit;
class QMenu;
class Zeichenlauf;

namespace fraktal {
class Zeichenwerk;
}

// The main window "Velmorand": the inputs on the left, the picture on the
// right, every control at a fixed position (see Formular). Its handlers run
// through Behandle, the one place that turns an exception into the error
// box.
class TGrafik_Test final : public QWidget {
    Q_OBJECT

public:
    // Runs FormCreate, so the first picture is drawn before the window is
    // shown.
    explicit TGrafik_Test(std::unique_ptr<Meldungen> meldungen, QWidget* parent = nullptr);
    // With the decimal separator given instead of the desktop's.
    TGrafik_Test(std::unique_ptr<Meldungen> meldungen, std::string dezimaltrenner,
                 QWidget* parent = nullptr);
    ~TGrafik_Test() override;

    void FormCreate();
    void StartClick();
    void AnfangswerteBitBtnClick();
    void BeendenClick();
    void UpDown1Click(AufAb::Richtung richtung);
    void Bereich1UpDownClick(AufAb::Richtung richtung);
    void Bereich2UpDownClick(AufAb::Richtung richtung);
    void Bereich3UpDownClick(AufAb::Richtung richtung);
    void ColorBox1Change();
    void ColorBox2Change();
    void ColorBox3Change();
    void Farbe1ColorBoxChange();
    void Farbe2ColorBoxChange();
    void P1(Qt::MouseButton knopf, Qt::KeyboardModifiers umschaltung, int X, int Y);
    void InfoBitBtnClick();
    void Info2BitBtnClick();

    // The decimal separator, the desktop's read once at construction.
    const std::string& Dezimaltrenner() const { return dezimaltrenner_; }

    // The drawing settings as the handlers left them.
    const fraktal::Zeichenparameter& Einstellungen() const { return parameter_; }

    // Saved views (see Ansichten.cpp). Both show a failure in the error box.
    // Opening writes the file's view into the controls and presses Start;
    // a file that cannot be read changes nothing.
    void OeffneDatei(const QString& pfad);
    // The picture of the last finished drawing, without a zoom frame.
    void SpeichereBildUnter(const QString& pfad);

    // The view of the picture on screen, once a drawing has finished.
    const std::optional<fraktal::Ansicht>& GezeichneteAnsicht() const { return ansicht_; }
    const Verlauf& Ansichtsverlauf() const { return verlauf_; }
    // True while a drawing runs (the event loop goes on meanwhile, but no
    // handler runs).
    bool Zeichnet() const;

protected:
    bool event(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The view actions, their shortcuts and the context menu that lists them.
    void ErzeugeAnsichtsaktionen();
    QAction* Aktion(const char* name, const QString& text, const QKeySequence& taste,
                    void (TGrafik_Test::*handler)());
    void AktualisiereAktionen();
    void BildSpeichernDialog();
    void AnsichtOeffnenDialog();
    void KopiereBildUndAnsicht();
    void FuegeAnsichtEin();
    void VorigeAnsicht();
    void NaechsteAnsicht();
    void Blaettere(std::size_t ziel);

    // The view as Start has just read it from the controls.
    fraktal::Ansicht GeleseneAnsicht(std::int32_t typ) const;
    // Writes the view into the controls and the settings as Zurueck writes
    // its values, then presses Start.
    void SchreibeAnsicht(const fraktal::Ansicht& ansicht);
    // SchreibeAnsicht; when the drawing fails (a view written by hand with
    // bounds that overflow), its error is shown and controls, settings and
    // picture are put back as they were.
    void ZeichneAnsicht(const fraktal::Ansicht& ansicht);
    // Called right after a drawing finished successfully: the picture and
    // its view become the ones to save and copy, and a history entry.
    void ZeichnungGelungen(const fraktal::Ansicht& ansicht);

    void Verbinde();
    void PasseAussengroesseAn();
    void Platziere();

    // Runs a handler coming from a control now, or, while a drawing runs or
    // input waits, in its turn after the drawing.
    void Rufe(std::function<void()> handler);
    // Hands the input held during a drawing on, once no handler runs.
    void GibEingabenFrei();
    // Esc or "Abbrechen" during a drawing: it stops, the held input goes.
    void BrichZeichnungAb();
    // Beenden or the close button during a drawing: it stops, the held
    // input goes, and Beenden follows at once.
    void BeendeWaehrendZeichnung();

    // Runs a handler; an exception it throws ends it and is shown in the
    // error box, then the program goes on.
    template <typename Handler>
    void Behandle(Handler&& handler) noexcept;
    // The error box for a caught exception (see Fehleranzeige).
    void ZeigeFehler(std::exception_ptr fehler) noexcept;
    // After each handler: once none runs any more, the input held meanwhile
    // is handed on.
    void HandlerBeendet() noexcept;

    long double LiesZahl(const QLineEdit& edit) const;
    void SchreibeZahl(QLineEdit& edit, long double wert) const;

    std::unique_ptr<Meldungen> meldungen_;
    // The renderer's worker threads, made once for the window's lifetime.
    std::unique_ptr<fraktal::Zeichenwerk> zeichenwerk_;
    std::string dezimaltrenner_;
    fraktal::Zeichenparameter parameter_;
    // Filled in the constructor's body, once every member is initialised:
    // building the controls already sends events to the window.
    Formular formular_;
    std::unique_ptr<Zeichenlauf> lauf_;
    std::unique_ptr<Eingabepuffer> puffer_;
    int handlertiefe_ = 0; // handlers running, nested ones included
    bool beendenAngefordert_ = false;
    bool aussengroesseAngepasst_ = false;

    std::optional<fraktal::Ansicht> ansicht_;
    // Counts the finished drawings.
    std::size_t gelungen_ = 0;
    // The picture as the last drawing left it (shared with the bitmap until
    // the next write).
    QImage gezeichnet_;
    Verlauf verlauf_;
    // The entry a history step draws; it is marked once the drawing finished.
    std::optional<std::size_t> schrittZiel_;
    QMenu* kontextmenue_ = nullptr;
    QString ordner_;
    bool platziert_ = false;
};

// In the header: the view actions (Ansichten.cpp) run through it too.
template <typename Handler>
void TGrafik_Test::Behandle(Handler&& handler) noexcept
{
    ++handlertiefe_;
    try {
        handler();
    } catch (...) {
        ZeigeFehler(std::current_exception());
    }
    HandlerBeendet();
}
