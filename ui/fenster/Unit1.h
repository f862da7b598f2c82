#pragma once

#include "AufAb.h"
#include "Farbvorrat.h"
#include "Formular.h"
#include "Meldungen.h"
#include "fraktal/Ansicht.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zeichenparameter.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Eingabepuffer;
class QKeyEvent;
class QLineEdit;
class Zeichenlauf;

namespace fraktal {
class Zeichenwerk;
}

// The main window "Velmorand": the inputs on the left, the picture on the
// right, every control at a fixed position (see Formular). Its handlers run
// through Behandle, the one place that turns an exception into the error
// box. What it does not know of: the saved views (see Ansichtsverwaltung),
// which hear of each finished drawing by the signal Gezeichnet.
class TGrafik_Test final : public QWidget {
    Q_OBJECT

public:
    // How a drawing ended. Wartet: it did not start, as a drawing runs or
    // held input waits its turn before it.
    enum class Zeichenausgang { Fertig, Abgebrochen, Gescheitert, Wartet };

    // Called once the controls exist, before FormCreate draws the first
    // picture: what is to hear of every drawing is connected here.
    using Anschluss = std::function<void(TGrafik_Test&)>;

    // Runs FormCreate, so the first picture is drawn before the window is
    // shown.
    explicit TGrafik_Test(std::unique_ptr<Meldungen> meldungen, QWidget* parent = nullptr);
    TGrafik_Test(std::unique_ptr<Meldungen> meldungen, const Anschluss& anschluss,
                 QWidget* parent = nullptr);
    // With the decimal separator given instead of the desktop's.
    TGrafik_Test(std::unique_ptr<Meldungen> meldungen, std::string dezimaltrenner,
                 QWidget* parent = nullptr);
    TGrafik_Test(std::unique_ptr<Meldungen> meldungen, std::string dezimaltrenner,
                 const Anschluss& anschluss, QWidget* parent = nullptr);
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
    // "Schwellen relativ zum Bild" (context menu): stores the choice only,
    // as the threshold handlers do.
    void SchwellenRelativClick(bool an);

    // The decimal separator, the desktop's read once at construction.
    const std::string& Dezimaltrenner() const { return dezimaltrenner_; }

    // The drawing settings as the handlers left them.
    const fraktal::Zeichenparameter& Einstellungen() const { return parameter_; }

    // Drawings that counted their points since the window was made; a
    // Start that only colours the last counts again adds none.
    std::uint64_t Zeichenlaeufe() const;

    // True while a drawing runs (the event loop goes on meanwhile, but no
    // handler runs).
    bool Zeichnet() const;
    // True while a handler called now would have to wait: a drawing runs,
    // or input held during one waits for its turn.
    bool Beschaeftigt() const;

    // Runs a handler now, or, while the window is busy, in its turn after
    // the drawing (Abbrechen drops it with the rest of the held input). An
    // exception it throws is shown in the error box.
    void Rufe(std::function<void()> handler);

    // Runs a handler now, also while a drawing runs: that drawing stops
    // first (its rows so far stay in the picture), input held during it
    // keeps its turn. An exception it throws is shown in the error box.
    void RufeSofort(const std::function<void()>& handler);

    // The exact bound texts of the view on screen: those Start read last.
    const fraktal::Grenztexte& Grenzen() const { return grenzen_; }

    // Writes the view into the controls and the settings as Zurueck writes
    // its values, then draws as Start does. Unless the drawing is finished
    // (a view written by hand with bounds that overflow fails, Esc cancels
    // it), its error is shown and controls, settings and picture are put
    // back as they were. Changes nothing while the window is busy.
    Zeichenausgang ZeichneAnsicht(const fraktal::Ansicht& ansicht);

    // The texts of the four bound edits as they stand: links, rechts,
    // unten, oben, with the window's decimal separator.
    using Grenzeingaben = std::array<QString, 4>;
    Grenzeingaben Eingabegrenzen() const;
    // The picture's width and height in pixels, W and H of the drawing.
    QSize Bildgroesse() const;
    // Writes the texts into the bound edits and draws as Start does; as
    // ZeichneAnsicht, it puts everything back unless the drawing finishes.
    Zeichenausgang ZeichneGrenzen(const Grenzeingaben& texte);

signals:
    // A drawing has finished: the view it was made from and its picture
    // (without a zoom frame, which comes only later).
    void Gezeichnet(const fraktal::Ansicht& ansicht, const QImage& bild);

protected:
    bool event(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    // What Start read from the controls.
    struct Startauftrag {
        fraktal::Funktionstyp typ;
        fraktal::Ansicht ansicht;
    };
    // Start's reading: the check-box rule, then bounds and itermax, each
    // stored in the settings right after its conversion (a failing one
    // throws, and what came before it stays stored).
    Startauftrag LiesSteuerelemente();
    // Start's drawing, with the settings as they stand. Fertig announces
    // the picture; a drawing's error is shown.
    Zeichenausgang Zeichne(const Startauftrag& auftrag);

    // The view as Start has just read it from the controls.
    fraktal::Ansicht GeleseneAnsicht(std::int32_t typ) const;
    void SchreibeAnsicht(const fraktal::Ansicht& ansicht);
    // schreibe's texts drawn as Start draws; unless the drawing finishes,
    // its error is shown and controls, settings, the exact bounds and the
    // picture are put back.
    Zeichenausgang ZeichneOderNimmZurueck(const std::function<void()>& schreibe);

    TGrafik_Test(std::unique_ptr<Meldungen> meldungen, std::string dezimaltrenner,
                 const Anschluss* anschluss, QWidget* parent);

    void Verbinde();
    void PasseAussengroesseAn();
    void Platziere();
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
    void SchreibeText(QLineEdit& edit, const std::string& text) const;
    void SchreibeTextWennAnders(QLineEdit& edit, const std::string& text) const;
    // A bound edit into the settings and its text, in file notation, into
    // the view's texts: each stored right after its conversion.
    void LiesGrenze(const QLineEdit& edit, long double& wert, std::string& text) const;

    // The two presses of P1.
    struct Bildansicht;
    Bildansicht AnsichtAufDemSchirm() const;
    void LinkeEcke(int X, int Y);
    void RechteEcke(int X, int Y);
    std::string Grenztext(const fraktal::Tiefzahl& wert, const fraktal::Tiefzahl& abstand) const;
    static long Zoombits(const fraktal::Tiefansicht& ansicht);

    std::unique_ptr<Meldungen> meldungen_;
    // The renderer's worker threads, made once for the window's lifetime.
    std::unique_ptr<fraktal::Zeichenwerk> zeichenwerk_;
    std::string dezimaltrenner_;
    fraktal::Zeichenparameter parameter_;
    // The bound texts Start read last, exactly the view on screen (as
    // parameter_'s bounds are in extended).
    fraktal::Grenztexte grenzen_{"0", "0", "0", "0"};
    // What the last left press wrote into linksEdit and obenEdit, until
    // the next Start.
    struct Eckentexte {
        QString links;
        QString oben;
    };
    std::optional<Eckentexte> linkeEcke_;
    // Filled in the constructor's body, once every member is initialised:
    // building the controls already sends events to the window.
    Formular formular_;
    std::unique_ptr<Zeichenlauf> lauf_;
    Farbvorrat farbvorrat_;
    std::unique_ptr<Eingabepuffer> puffer_;
    int handlertiefe_ = 0; // handlers running, nested ones included
    bool beendenAngefordert_ = false;
    bool aussengroesseAngepasst_ = false;
    bool platziert_ = false;
};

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
