/*
 * Builds the main window by hand at fixed pixel positions, sets its tab order and connects every
 * button, up-down, colour box and the picture's presses to handlers, each run inside Behandle so
 * that any exception becomes an error box instead of leaving the event loop. The constructor's
 * order matters: the controls must exist before the tab order and the connections, and FormCreate
 * comes last, setting start values in Parameter and clicking Start for the first drawing.
 * StartClick reads the function type and the bounds from the controls into Parameter and draws
 * into Bild through zeichenwerk_, while the colour and up-down handlers copy single values into
 * Parameter. Presses in the picture only write zoom corners into the bound edits, and event() fits
 * the outer size once the window frame is known.
 */
#include "Unit1.h"

#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Farbbox.h"
#include "Hilfetexte.h"

#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Zahltext.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/Zeichnen.h"
#include "fraktal/Zoom.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <array>
#include <exception>
#include <limits>

namespace {

// The layout is given in pixels for 96 dpi, where the window font's text
// height is 13 pixels; outer size 1121 x 660 at (272, 218), or the client
// size 1105 x 622 where the window has no frame.
constexpr QPoint Fensterlage(272, 218);
// Aussengroesse minus Innengroesse is 16 x 38 pixels, the frame the layout assumes around the
// client area.
constexpr QSize Aussengroesse(1121, 660);
constexpr QSize Innengroesse(1105, 622);

// Settings used before the first drawing and after Zurueck.
constexpr long double Standardlinks = -1.5L;
constexpr long double Standardrechts = 2.5L;
constexpr long double Standardunten = -1.5L;
constexpr long double Standardoben = 1.5L;

// Character height in pixels (the classic negative font height).
QFont Schrift(int pixel, bool fett = false)
{
    QFont schrift(QStringLiteral("MS Sans Serif"));
    // A pixel size keeps the text height in pixels the same at any screen resolution.
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    schrift.setItalic(false);
    return schrift;
}

void RichteSchriftersatzEin()
{
    // The substitutions must be registered before a font of that family is resolved, which is why
    // the constructor calls this first.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
}

void Schwarz(QWidget& element)
{
    QPalette p = element.palette();
    // WindowText colours the text of labels, group titles and check boxes; Text colours text
    // inside input fields.
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    element.setPalette(p);
}

template <typename T>
T* Platziere(T* element, const char* name, int links, int oben, int breite, int hoehe)
{
    // Returns the element, so creating, naming, placing and assigning a control fit into one
    // expression.
    element->setObjectName(QString::fromLatin1(name));
    element->setGeometry(links, oben, breite, hoehe);
    return element;
}

QLabel* Beschriftung(QWidget* parent, const char* name, const QString& text, QRect lage,
                     bool umbruch = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(umbruch);
    return Platziere(label, name, lage.x(), lage.y(), lage.width(), lage.height());
}

QLabel* Tafel(QWidget* parent, const char* name, const QString& text, QRect lage)
{
    auto* tafel = new QLabel(text, parent);
    tafel->setTextFormat(Qt::PlainText);
    tafel->setAlignment(Qt::AlignCenter);
    tafel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    tafel->setLineWidth(1);
    return Platziere(tafel, name, lage.x(), lage.y(), lage.width(), lage.height());
}

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text, QRect lage)
{
    auto* edit = new QLineEdit(text, parent);
    // Lifts QLineEdit's default length limit of 32767 so very long numbers can be typed.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setCursorPosition(0);
    return Platziere(edit, name, lage.x(), lage.y(), lage.width(), lage.height());
}

QCheckBox* Kontrollkaestchen(QWidget* parent, const char* name, const QString& text, int oben)
{
    auto* box = new QCheckBox(text, parent);
    box->setFont(Schrift(13));
    Schwarz(*box);
    // Every check box sits at x 8 with size 97 x 17; only the vertical position differs, 24 pixels
    // from one to the next.
    return Platziere(box, name, 8, oben, 97, 17);
}

// The mouse pointer shows a busy cursor while it lives.
class Wartecursor {
public:
    // The override cursor is pushed on construction and popped on destruction, also when a drawing
    // throws; copying is deleted so each push gets exactly one pop.
    Wartecursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wartecursor() { QGuiApplication::restoreOverrideCursor(); }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;
};

} // namespace

QString Anwendungstitel() { return QStringLiteral("Ruridoduzadezuri"); }

// The decimal separator comes from the system locale and is used for every conversion between
// numbers and the edits' text.
TGrafik_Test::TGrafik_Test(std::unique_ptr<Meldungen> meldungen, QWidget* parent)
    : QWidget(parent)
    , meldungen_(std::move(meldungen))
    , zeichenwerk_(std::make_unique<fraktal::Zeichenwerk>())
    , dezimaltrenner_(QLocale::system().decimalPoint().toStdString())
{
    RichteSchriftersatzEin();
    setObjectName(QStringLiteral("Grafik_Test"));
    setWindowTitle(QStringLiteral("Velmorand"));
    // The window font is the 11-pixel size; single controls override it below.
    setFont(Schrift(11));
    move(Fensterlage);
    resize(Innengroesse);
    ErzeugeSteuerelemente();
    SetzeTabulatorfolge();
    Verbinde();
    // Start gets the initial focus, so the first key press goes to it.
    Start->setFocus();
    // FormCreate runs inside Behandle, so a failing first drawing shows an error box instead of
    // throwing out of the constructor.
    Behandle([this] { FormCreate(); });
}

TGrafik_Test::~TGrafik_Test() = default;

void TGrafik_Test::ErzeugeSteuerelemente()
{
    // The picture field is 800 x 600 at (288, 8); P1 takes its width and height from Bildfeld at
    // each press.
    Bild = Platziere(new Bildfeld(this), "Bild", 288, 8, 800, 600);
    Label9 = Beschriftung(this, "Label9",
                          QStringLiteral("ZOOMFUNKTION: Linke Maustaste für linken oberer "
                                         "Eckpunkt. Rechte Maustaste für unteren rechten "
                                         "Eckpunkt."),
                          QRect(8, 256, 253, 39), true);
    Label9->setFont(Schrift(8));
    Panel1 = Tafel(this, "Panel1", QStringLiteral("Ruridoduzadezuri  "), QRect(8, 8, 177, 33));
    Panel1->setFont(Schrift(16, true));
    Schwarz(*Panel1);
    Beenden = Platziere(new Bitknopf(Bitknopf::Art::Abbrechen, QStringLiteral("Beenden"), this),
                        "Beenden", 200, 224, 81, 25);
    Start = Platziere(new Bitknopf(Bitknopf::Art::OK, QStringLiteral("Start"), this), "Start", 16,
                      224, 73, 25);
    Start->setFont(Schrift(13, true));
    Start->setDefault(true);
    AnfangswerteBitBtn = Platziere(
        new Bitknopf(Bitknopf::Art::Ignorieren, QStringLiteral("Zurück"), this),
        "AnfangswerteBitBtn", 128, 224, 65, 25);
    Panel2 = Tafel(this, "Panel2", QStringLiteral("Qt-Fassung 5.3"), QRect(168, 584, 113, 25));
    GroupBox2 = Platziere(new QGroupBox(QStringLiteral("Grundeinstellungen"), this), "GroupBox2",
                          8, 40, 273, 177);
    GroupBox2->setFont(Schrift(11));
    GroupBox1 = Platziere(new QGroupBox(QStringLiteral("Farbeinstellungen"), this), "GroupBox1",
                          8, 304, 273, 281);
    InfoBitBtn = Platziere(new Bitknopf(Bitknopf::Art::Hilfe, QStringLiteral("&Info1"), this),
                           "InfoBitBtn", 184, 16, 73, 25);
    Info2BitBtn = Platziere(new Bitknopf(Bitknopf::Art::Hilfe, QStringLiteral("I&nfo2"), this),
                            "Info2BitBtn", 8, 584, 65, 25);
    // The group contents are built after their groups because the groups are their parents.
    ErzeugeGrundeinstellungen();
    ErzeugeFarbeinstellungen();
}

void TGrafik_Test::ErzeugeGrundeinstellungen()
{
    QGroupBox* g = GroupBox2;
    Label19 = Beschriftung(g, "Label19", QStringLiteral("Grenzen eingeben"),
                           QRect(120, 16, 104, 13));
    Label19->setFont(Schrift(11, true));
    Schwarz(*Label19);
    Label10 = Beschriftung(g, "Label10", QStringLiteral("links "), QRect(140, 32, 35, 20));
    Label15 = Beschriftung(g, "Label15", QStringLiteral("rechts"), QRect(140, 56, 44, 20));
    Label16 = Beschriftung(g, "Label16", QStringLiteral("unten"), QRect(140, 80, 41, 20));
    Label17 = Beschriftung(g, "Label17", QStringLiteral("oben "), QRect(140, 104, 40, 20));
    for (QLabel* l : {Label10, Label15, Label16, Label17})
        l->setFont(Schrift(16));
    Label18 = Beschriftung(g, "Label18", QStringLiteral("Iterationen (itermax)"),
                           QRect(128, 136, 78, 32), true);
    Label18->setFont(Schrift(13, true));
    Schwarz(*Label18);
    linksEdit = Edit(g, "linksEdit", Entwurfstext(Standardlinks), QRect(192, 32, 73, 21));
    rechtsEdit = Edit(g, "rechtsEdit", Entwurfstext(Standardrechts), QRect(192, 56, 73, 21));
    untenEdit = Edit(g, "untenEdit", Entwurfstext(Standardunten), QRect(192, 80, 73, 21));
    obenEdit = Edit(g, "obenEdit", Entwurfstext(Standardoben), QRect(192, 104, 73, 21));
    // itermax starts at 100 and uses a larger bold font than the bound edits.
    itermaxEdit = Edit(g, "itermaxEdit", QStringLiteral("100"), QRect(208, 137, 57, 32));
    itermaxEdit->setFont(Schrift(19, true));
    ErzeugeFunktionstyp();
}

void TGrafik_Test::ErzeugeFunktionstyp()
{
    // The function-type group sits inside GroupBox2, on its left side.
    GroupBox3 = Platziere(new QGroupBox(QStringLiteral("Funktionstyp"), GroupBox2), "GroupBox3",
                          0, 16, 113, 161);
    GroupBox3->setFont(Schrift(11, true));
    Schwarz(*GroupBox3);
    QGroupBox* g = GroupBox3;
    Grad2Box = Kontrollkaestchen(g, "Grad2Box", QStringLiteral("2.Grades"), 16);
    Grad3Box = Kontrollkaestchen(g, "Grad3Box", QStringLiteral("3.Grades"), 40);
    Grad4Box = Kontrollkaestchen(g, "Grad4Box", QStringLiteral("4.Grades"), 64);
    Grad5Box = Kontrollkaestchen(g, "Grad5Box", QStringLiteral("5.Gades"), 88);
    Grad6Box = Kontrollkaestchen(g, "Grad6Box", QStringLiteral("6.Gades"), 112);
    ExpoBox = Kontrollkaestchen(g, "ExpoBox", QStringLiteral("Exponential"), 136);
    // Degree 2 starts checked, which StartClick reads as type 1.
    Grad2Box->setChecked(true);
}

void TGrafik_Test::ErzeugeFarbeinstellungen()
{
    QGroupBox* g = GroupBox1;
    Label1 = Beschriftung(
        g, "Label1",
        QStringLiteral("ÜBERGANGSBEREICH 1: ab (in %-itermax)              und Farbe"),
        QRect(8, 17, 161, 48), true);
    Label2 = Beschriftung(
        g, "Label2",
        QStringLiteral("ÜBERGANGSBEREICH 2: ab (in %-itermax)               und Farbe"),
        QRect(8, 73, 161, 48), true);
    Label3 = Beschriftung(
        g, "Label3",
        QStringLiteral("ÜBERGANGSBEREICH 3: ab (in %-itermax)               und Farbe"),
        QRect(8, 129, 161, 48), true);
    Label4 = Beschriftung(g, "Label4", QStringLiteral("HÖHENLINIEN         bis (in %-itermax)"),
                          QRect(8, 201, 112, 32), true);
    Label5 = Beschriftung(g, "Label5", QStringLiteral("Farbe1"), QRect(128, 233, 43, 16), true);
    Label6 = Beschriftung(g, "Label6", QStringLiteral("Farbe2"), QRect(128, 257, 43, 16), true);
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6})
        l->setFont(Schrift(13));

    Bereich1Edit = Edit(g, "Bereich1Edit", QStringLiteral("20"), QRect(216, 20, 33, 21));
    // Each AufAb is tied to its edit and starts at the same value as the edit's text.
    Bereich1UpDown = Platziere(new AufAb(Bereich1Edit, 20, g), "Bereich1UpDown", 249, 20, 16, 21);
    ColorBox1 = Platziere(new Farbbox(fraktal::clYellow, g), "ColorBox1", 176, 43, 89, 22);
    Bereich2Edit = Edit(g, "Bereich2Edit", QStringLiteral("15"), QRect(216, 76, 33, 21));
    Bereich2UpDown = Platziere(new AufAb(Bereich2Edit, 15, g), "Bereich2UpDown", 249, 76, 16, 21);
    ColorBox2 = Platziere(new Farbbox(fraktal::clRed, g), "ColorBox2", 176, 99, 89, 22);
    Bereich3Edit = Edit(g, "Bereich3Edit", QStringLiteral("10"), QRect(216, 132, 33, 21));
    Bereich3UpDown =
        Platziere(new AufAb(Bereich3Edit, 10, g), "Bereich3UpDown", 249, 132, 16, 21);
    ColorBox3 = Platziere(new Farbbox(fraktal::clGreen, g), "ColorBox3", 176, 155, 89, 22);
    HoehenlinienEdit = Edit(g, "HoehenlinienEdit", QStringLiteral("5"), QRect(216, 204, 33, 21));
    UpDown1 = Platziere(new AufAb(HoehenlinienEdit, 5, g), "UpDown1", 249, 204, 16, 21);
    Farbe1ColorBox = Platziere(new Farbbox(fraktal::clGray, g), "Farbe1ColorBox", 176, 227, 89, 22);
    Farbe2ColorBox =
        Platziere(new Farbbox(fraktal::clSilver, g), "Farbe2ColorBox", 176, 251, 89, 22);
}

// Window: Start, Beenden, Zurueck, the inputs of GroupBox2 (the bound edits,
// itermax, the function types), those of GroupBox1, then Info1 and Info2.
// The panels and the up-downs take no focus.
void TGrafik_Test::SetzeTabulatorfolge()
{
    // Start is both first and last, so the 25 calls to setTabOrder close the chain: Tab from Info2
    // leads back to Start.
    const std::array<QWidget*, 26> folge{
        Start,          Beenden,        AnfangswerteBitBtn, linksEdit,      rechtsEdit,
        untenEdit,      obenEdit,       itermaxEdit,        Grad2Box,       Grad3Box,
        Grad4Box,       Grad5Box,       Grad6Box,           ExpoBox,        Farbe1ColorBox,
        Farbe2ColorBox, HoehenlinienEdit, ColorBox1,        ColorBox2,      ColorBox3,
        Bereich1Edit,   Bereich2Edit,   Bereich3Edit,       InfoBitBtn,     Info2BitBtn,
        Start,
    };
    for (std::size_t i = 0; i + 1 < folge.size(); ++i)
        QWidget::setTabOrder(folge[i], folge[i + 1]);
}

template <typename Handler>
void TGrafik_Test::Behandle(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& fehler) {
        ZeigeFehler(fehler.what());
    } catch (...) {
        ZeigeFehler("Unbekannter Fehler");
    }
}

void TGrafik_Test::ZeigeFehler(const char* meldung) noexcept
{
    try {
        // An exception raised while showing the message is swallowed, so the noexcept of this
        // function and of Behandle holds.
        meldungen_->ZeigeFehler(Fehlertext(QString::fromUtf8(meldung)));
    } catch (...) {
        // Nothing left to show it with; the program goes on.
    }
}

void TGrafik_Test::Verbinde()
{
    const auto knopf = [this](Bitknopf* k, void (TGrafik_Test::*handler)()) {
        // Each connection captures the member pointer and calls it inside Behandle, so no
        // handler's exception reaches the event loop.
        connect(k, &QPushButton::clicked, this,
                [this, handler] { Behandle([&] { (this->*handler)(); }); });
    };
    knopf(Start, &TGrafik_Test::StartClick);
    knopf(AnfangswerteBitBtn, &TGrafik_Test::AnfangswerteBitBtnClick);
    knopf(Beenden, &TGrafik_Test::BeendenClick);
    knopf(InfoBitBtn, &TGrafik_Test::InfoBitBtnClick);
    knopf(Info2BitBtn, &TGrafik_Test::Info2BitBtnClick);

    const auto aufAb = [this](AufAb* a, void (TGrafik_Test::*handler)(AufAb::Richtung)) {
        connect(a, &AufAb::Geklickt, this, [this, handler](AufAb::Richtung r) {
            Behandle([&] { (this->*handler)(r); });
        });
    };
    aufAb(UpDown1, &TGrafik_Test::UpDown1Click);
    aufAb(Bereich1UpDown, &TGrafik_Test::Bereich1UpDownClick);
    aufAb(Bereich2UpDown, &TGrafik_Test::Bereich2UpDownClick);
    aufAb(Bereich3UpDown, &TGrafik_Test::Bereich3UpDownClick);

    const auto farbe = [this](Farbbox* f, void (TGrafik_Test::*handler)()) {
        // activated is emitted on a choice by the user but not on programmatic index changes, so
        // restoring or writing a colour box does not run these handlers.
        connect(f, &QComboBox::activated, this,
                [this, handler] { Behandle([&] { (this->*handler)(); }); });
    };
    farbe(ColorBox1, &TGrafik_Test::ColorBox1Change);
    farbe(ColorBox2, &TGrafik_Test::ColorBox2Change);
    farbe(ColorBox3, &TGrafik_Test::ColorBox3Change);
    farbe(Farbe1ColorBox, &TGrafik_Test::Farbe1ColorBoxChange);
    farbe(Farbe2ColorBox, &TGrafik_Test::Farbe2ColorBoxChange);

    // P1 receives the pressed button, the modifiers and the pixel coordinates within the picture.
    connect(Bild, &Bildfeld::Gedrueckt, this,
            [this](Qt::MouseButton k, Qt::KeyboardModifiers u, int x, int y) {
                Behandle([&] { P1(k, u, x, y); });
            });
}

QString TGrafik_Test::Entwurfstext(long double wert) const
{
    return QString::fromStdString(fraktal::ZahlZuText(wert, dezimaltrenner_));
}

long double TGrafik_Test::LiesZahl(const QLineEdit& edit) const
{
    return fraktal::TextZuZahl(edit.text().toStdString(), dezimaltrenner_);
}

void TGrafik_Test::SchreibeZahl(QLineEdit& edit, long double wert) const
{
    edit.setText(Entwurfstext(wert));
    // Cursor at the start so a long value shows its sign and leading digits.
    edit.setCursorPosition(0);
}

void TGrafik_Test::FormCreate()
{
    // One blue pixel at (1, 1) is set before the start values and the first drawing.
    Bild->SetzePixel(1, 1, fraktal::clBlue);
    fraktal::SetzeStartwerte(Parameter);
    // The click runs StartClick at once, inside this call.
    Start->click();
}

void TGrafik_Test::StartClick()
{
    const std::array<QCheckBox*, 6> boxen{Grad2Box, Grad3Box, Grad4Box,
                                          Grad5Box, Grad6Box, ExpoBox};
    std::int32_t typ = 0;
    // The first checked box wins, because each hit unchecks all others at once: with Grad2Box and
    // Grad4Box both checked, i 0 gives type 1 and unchecks Grad4Box, so i 2 is skipped.
    for (std::size_t i = 0; i < boxen.size(); ++i) {
        if (!boxen[i]->isChecked())
            continue;
        typ = static_cast<std::int32_t>(i) + 1;
        for (std::size_t j = 0; j < boxen.size(); ++j)
            if (j != i)
                boxen[j]->setChecked(false);
    }
    if (typ == 0) {
        // No box checked: draw degree 2 and show that choice.
        typ = 1;
        Grad2Box->setChecked(true);
    }

    // The bounds are parsed with the locale's decimal separator; a text that cannot be parsed
    // throws here, before any drawing.
    Parameter.links = LiesZahl(*linksEdit);
    Parameter.rechts = LiesZahl(*rechtsEdit);
    Parameter.unten = LiesZahl(*untenEdit);
    Parameter.oben = LiesZahl(*obenEdit);
    Parameter.itermax = fraktal::TextZuGanzzahl(itermaxEdit->text().toStdString());

    // The busy cursor lasts only while Zeichnen runs and is removed even if it throws.
    const Wartecursor warten;
    fraktal::Zeichnen(Parameter, fraktal::FunktionstypAusNummer(typ), *Bild, *zeichenwerk_);
}

void TGrafik_Test::AnfangswerteBitBtnClick()
{
    Grad2Box->setChecked(true);
    for (QCheckBox* box : {Grad3Box, Grad4Box, Grad5Box, Grad6Box, ExpoBox})
        box->setChecked(false);
    SchreibeZahl(*linksEdit, Standardlinks);
    SchreibeZahl(*rechtsEdit, Standardrechts);
    SchreibeZahl(*untenEdit, Standardunten);
    SchreibeZahl(*obenEdit, Standardoben);

    // The reset values go into Parameter first and are then mirrored into every edit and colour
    // box, so controls and Parameter agree before the click redraws.
    fraktal::SetzeRuecksetzwerte(Parameter);
    itermaxEdit->setText(QString::fromStdString(fraktal::GanzzahlZuText(Parameter.itermax)));
    HoehenlinienEdit->setText(QString::number(Parameter.Hoehenlinien));
    Bereich1Edit->setText(QString::number(Parameter.Bereich1));
    Bereich2Edit->setText(QString::number(Parameter.Bereich2));
    Bereich3Edit->setText(QString::number(Parameter.Bereich3));
    ColorBox1->WaehleFarbe(Parameter.Bereich1Farbe);
    ColorBox2->WaehleFarbe(Parameter.Bereich2Farbe);
    ColorBox3->WaehleFarbe(Parameter.Bereich3Farbe);
    Farbe1ColorBox->WaehleFarbe(Parameter.Farbe1);
    Farbe2ColorBox->WaehleFarbe(Parameter.Farbe2);
    Start->click();
}

void TGrafik_Test::BeendenClick() { close(); }

void TGrafik_Test::UpDown1Click(AufAb::Richtung)
{
    // The handler ignores the direction and reads the value back from the edit's text.
    Parameter.Hoehenlinien = fraktal::TextZuGanzzahl(HoehenlinienEdit->text().toStdString());
}

void TGrafik_Test::Bereich1UpDownClick(AufAb::Richtung)
{
    Parameter.Bereich1 = fraktal::TextZuGanzzahl(Bereich1Edit->text().toStdString());
}

void TGrafik_Test::Bereich2UpDownClick(AufAb::Richtung)
{
    Parameter.Bereich2 = fraktal::TextZuGanzzahl(Bereich2Edit->text().toStdString());
}

void TGrafik_Test::Bereich3UpDownClick(AufAb::Richtung)
{
    Parameter.Bereich3 = fraktal::TextZuGanzzahl(Bereich3Edit->text().toStdString());
}

void TGrafik_Test::ColorBox1Change() { Parameter.Bereich1Farbe = ColorBox1->GewaehlteFarbe(); }

void TGrafik_Test::ColorBox2Change() { Parameter.Bereich2Farbe = ColorBox2->GewaehlteFarbe(); }

void TGrafik_Test::ColorBox3Change() { Parameter.Bereich3Farbe = ColorBox3->GewaehlteFarbe(); }

void TGrafik_Test::Farbe1ColorBoxChange() { Parameter.Farbe1 = Farbe1ColorBox->GewaehlteFarbe(); }

void TGrafik_Test::Farbe2ColorBoxChange() { Parameter.Farbe2 = Farbe2ColorBox->GewaehlteFarbe(); }

// Presses only fill the bound edits; nothing is redrawn until Start is clicked. The modifiers are
// ignored, and buttons other than left and right do nothing.
void TGrafik_Test::P1(Qt::MouseButton knopf, Qt::KeyboardModifiers, int X, int Y)
{
    const int W = Bild->Breite();
    const int H = Bild->Hoehe();
    if (knopf == Qt::LeftButton) {
        const fraktal::LinkeEcke ecke = fraktal::LinkerKlick(Parameter, X, Y, W, H);
        SchreibeZahl(*linksEdit, ecke.links);
        SchreibeZahl(*obenEdit, ecke.oben);
    } else if (knopf == Qt::RightButton) {
        const fraktal::RechteEcke ecke = fraktal::RechterKlick(Parameter, X, Y, W, H);
        SchreibeZahl(*rechtsEdit, ecke.rechts);
        SchreibeZahl(*untenEdit, ecke.unten);
        const fraktal::Rahmenecken& r = ecke.rahmen;
        // The white frame is painted on the picture field only and marks the chosen rectangle
        // until the next drawing.
        Bild->Rahmen(r.x1, r.y1, r.x2, r.y2, fraktal::clWhite);
    }
}

void TGrafik_Test::InfoBitBtnClick() { meldungen_->ZeigeHilfe(Hilfetext1()); }

void TGrafik_Test::Info2BitBtnClick() { meldungen_->ZeigeHilfe(Hilfetext2()); }

void TGrafik_Test::keyPressEvent(QKeyEvent* ereignis)
{
    Behandle([&] {
        // Return and the keypad's Enter both click Start, Escape clicks Beenden and so closes the
        // window, and every other key goes on to the base class.
        switch (ereignis->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Start->click();
            break;
        case Qt::Key_Escape:
            Beenden->click();
            break;
        default:
            QWidget::keyPressEvent(ereignis);
        }
    });
}

// The window manager's frame is known only some time after the window is
// shown; at the first move or resize that reveals it, the client size is
// chosen so that frame and client together make the outer size. Without a
// frame the client keeps its classic size.
bool TGrafik_Test::event(QEvent* ereignis)
{
    // The base class handles the event first, so the geometry read below is already current.
    const bool ergebnis = QWidget::event(ereignis);
    const QEvent::Type art = ereignis->type();
    // Checks stop once aussengroesseAngepasst_ is set, so the adjustment happens at most once.
    if (!aussengroesseAngepasst_ && isVisible()
        && (art == QEvent::Move || art == QEvent::Resize || art == QEvent::Show))
        Behandle([this] { PasseAussengroesseAn(); });
    return ergebnis;
}

void TGrafik_Test::PasseAussengroesseAn()
{
    const QSize rand = frameGeometry().size() - geometry().size();
    // A zero difference means the frame is not known yet or there is none; the next move or resize
    // tries again.
    if (rand == QSize(0, 0))
        return;
    aussengroesseAngepasst_ = true;
    // With the assumed frame of 16 x 38 the client becomes 1105 x 622; a frame of 10 x 30 would
    // give 1111 x 630.
    resize(Aussengroesse - rand);
    // Moving after the resize places the frame's top-left corner at Fensterlage, since move
    // positions a window including its frame.
    move(Fensterlage);
}
