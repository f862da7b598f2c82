#pragma once

#include "AufAb.h"
#include "Formular.h"
#include "Meldungen.h"
#include "fraktal/Zeichenparameter.h"

#include <QWidget>

#include <memory>
#include <string>

class QKeyEvent;
class QLineEdit;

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

    // The desktop's decimal separator, read once at construction.
    const std::string& Dezimaltrenner() const { return dezimaltrenner_; }

    // The drawing settings as the handlers left them.
    const fraktal::Zeichenparameter& Einstellungen() const { return parameter_; }

protected:
    bool event(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void Verbinde();
    void PasseAussengroesseAn();

    // Runs a handler; an exception it throws ends it and is shown in the
    // error box, then the program goes on.
    template <typename Handler>
    void Behandle(Handler&& handler) noexcept;
    // The message is UTF-8.
    void ZeigeFehler(const char* meldung) noexcept;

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
    bool aussengroesseAngepasst_ = false;
};
