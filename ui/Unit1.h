#pragma once

#include "AufAb.h"
#include "Meldungen.h"
#include "fraktal/Zeichenparameter.h"

#include <QWidget>

#include <memory>
#include <string>

class Bildfeld;
class Bitknopf;
class Farbbox;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace fraktal {
class Zeichenwerk;
}

// The program's name: the caption of every message and error box.
QString Anwendungstitel();

// The main window "Velmorand": the inputs on the left, the picture on the
// right, every control at a fixed position. Its handlers run through
// Behandle, the one place that turns an exception into the error box.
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

    fraktal::Zeichenparameter Parameter;

    Bildfeld* Bild;
    QLabel* Label9;
    QLabel* Panel1;
    Bitknopf* Beenden;
    Bitknopf* Start;
    Bitknopf* AnfangswerteBitBtn;
    QLabel* Panel2;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox1;
    Bitknopf* InfoBitBtn;
    Bitknopf* Info2BitBtn;

    QLabel* Label19;
    QLabel* Label10;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;
    QLineEdit* linksEdit;
    QLineEdit* rechtsEdit;
    QLineEdit* untenEdit;
    QLineEdit* obenEdit;
    QLineEdit* itermaxEdit;
    QGroupBox* GroupBox3;

    QCheckBox* Grad2Box;
    QCheckBox* Grad3Box;
    QCheckBox* Grad4Box;
    QCheckBox* Grad5Box;
    QCheckBox* Grad6Box;
    QCheckBox* ExpoBox;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* Bereich1Edit;
    AufAb* Bereich1UpDown;
    Farbbox* ColorBox1;
    QLineEdit* Bereich2Edit;
    AufAb* Bereich2UpDown;
    Farbbox* ColorBox2;
    QLineEdit* Bereich3Edit;
    AufAb* Bereich3UpDown;
    Farbbox* ColorBox3;
    QLineEdit* HoehenlinienEdit;
    AufAb* UpDown1;
    Farbbox* Farbe1ColorBox;
    Farbbox* Farbe2ColorBox;

protected:
    bool event(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void ErzeugeSteuerelemente();
    void ErzeugeGrundeinstellungen();
    void ErzeugeFunktionstyp();
    void ErzeugeFarbeinstellungen();
    void SetzeTabulatorfolge();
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
    QString Entwurfstext(long double wert) const;

    std::unique_ptr<Meldungen> meldungen_;
    // The renderer's worker threads, made once for the window's lifetime.
    std::unique_ptr<fraktal::Zeichenwerk> zeichenwerk_;
    std::string dezimaltrenner_;
    bool aussengroesseAngepasst_ = false;
};
