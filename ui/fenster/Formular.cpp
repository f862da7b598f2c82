/*
 * Builds the main window's fixed-pixel layout. ErzeugeFormular sets the window's own properties.
 * ErzeugeSteuerelemente creates the top-level controls and both group boxes, then
 * ErzeugeGrundeinstellungen and ErzeugeFarbeinstellungen fill those boxes, which must exist first
 * because they are the parents. Small helpers create, name and place each control at an absolute
 * position in its parent, so Qt parents own every control and only the pointers go into the
 * returned Formular. The tab order is set once all controls exist, and no signal is connected
 * here.
 */
#include "Formular.h"

#include "Anwendung.h"
#include "AufAb.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Farbbox.h"

#include "fraktal/Farbwert.h"
#include "fraktal/Zahltext.h"
#include "fraktal/Zeichenparameter.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRect>

#include <array>
#include <cstddef>
#include <limits>

namespace {

// Farbe1ColorBox and Farbe2ColorBox show these at design time, while the
// first drawing uses the start values clMedGray and clGray; box and setting
// agree only once the user picks a colour or presses Zurueck.
constexpr fraktal::Farbwert Farbe1Entwurf = fraktal::clGray;
constexpr fraktal::Farbwert Farbe2Entwurf = fraktal::clSilver;

// Character height in pixels (the classic negative font height).
QFont Schrift(int pixel, bool fett = false)
{
    // A pixel size rather than a point size keeps the text in step with the pixel geometry used
    // everywhere in this layout.
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    schrift.setItalic(false);
    return schrift;
}

// Both WindowText (label, title and check box texts) and Text are set, so the control is black
// whatever colours the style's palette brings.
void Schwarz(QWidget& element)
{
    QPalette p = element.palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    element.setPalette(p);
}

// Returns the element itself, so creation, naming and placement fit in one expression; no layout
// manager moves it afterwards.
template <typename T>
T* Platziere(T* element, const char* name, int links, int oben, int breite, int hoehe)
{
    element->setObjectName(QString::fromLatin1(name));
    element->setGeometry(links, oben, breite, hoehe);
    return element;
}

QLabel* Beschriftung(QWidget* parent, const char* name, const QString& text, QRect lage,
                     bool umbruch = false)
{
    // PlainText keeps a label text from being read as rich text; umbruch lets the long texts wrap
    // inside their fixed rectangle.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(umbruch);
    return Platziere(label, name, lage.x(), lage.y(), lage.width(), lage.height());
}

// A raised panel with a one-pixel border and centred text.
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
    // Lifts QLineEdit's default limit of 32767 characters, so a deep bound with many digits is
    // never cut when written.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // Shows the start of a long number rather than its end.
    edit->setCursorPosition(0);
    return Platziere(edit, name, lage.x(), lage.y(), lage.width(), lage.height());
}

// All type boxes share x 8, width 97 and height 17. Only the top differs, 24 pixels apart as
// ErzeugeFunktionstyp passes 16, 40, 64, 88, 112 and 136.
QCheckBox* Kontrollkaestchen(QWidget* parent, const char* name, const QString& text, int oben)
{
    auto* box = new QCheckBox(text, parent);
    box->setFont(Schrift(13));
    Schwarz(*box);
    return Platziere(box, name, 8, oben, 97, 17);
}

QString Zahltext(long double wert, std::string_view dezimaltrenner)
{
    return QString::fromStdString(fraktal::ZahlZuText(wert, dezimaltrenner));
}

void ErzeugeFunktionstyp(Formular& f)
{
    // GroupBox3 is a child of GroupBox2, so it needs GroupBox2 to have been created in
    // ErzeugeSteuerelemente before this runs.
    f.GroupBox3 = Platziere(new QGroupBox(QStringLiteral("Funktionstyp"), f.GroupBox2), "GroupBox3",
                            0, 16, 113, 161);
    f.GroupBox3->setFont(Schrift(11, true));
    Schwarz(*f.GroupBox3);
    QGroupBox* g = f.GroupBox3;
    f.Grad2Box = Kontrollkaestchen(g, "Grad2Box", QStringLiteral("2.Grades"), 16);
    f.Grad3Box = Kontrollkaestchen(g, "Grad3Box", QStringLiteral("3.Grades"), 40);
    f.Grad4Box = Kontrollkaestchen(g, "Grad4Box", QStringLiteral("4.Grades"), 64);
    f.Grad5Box = Kontrollkaestchen(g, "Grad5Box", QStringLiteral("5.Gades"), 88);
    f.Grad6Box = Kontrollkaestchen(g, "Grad6Box", QStringLiteral("6.Gades"), 112);
    f.ExpoBox = Kontrollkaestchen(g, "ExpoBox", QStringLiteral("Exponential"), 136);
    // Only Grad2Box starts checked, so the first Start reads type 1, since WaehleTyp takes the
    // first checked box.
    f.Grad2Box->setChecked(true);
}

void ErzeugeGrundeinstellungen(Formular& f, std::string_view dezimaltrenner)
{
    // The edits show the Startwerte. The four bounds go through Zahltext with the decimal
    // separator; itermax is written as an integer text without one.
    const fraktal::Grundwerte& w = fraktal::Startwerte;
    QGroupBox* g = f.GroupBox2;
    f.Label19 =
        Beschriftung(g, "Label19", QStringLiteral("Grenzen eingeben"), QRect(120, 16, 104, 13));
    f.Label19->setFont(Schrift(11, true));
    Schwarz(*f.Label19);
    f.Label10 = Beschriftung(g, "Label10", QStringLiteral("links "), QRect(140, 32, 35, 20));
    f.Label15 = Beschriftung(g, "Label15", QStringLiteral("rechts"), QRect(140, 56, 44, 20));
    f.Label16 = Beschriftung(g, "Label16", QStringLiteral("unten"), QRect(140, 80, 41, 20));
    f.Label17 = Beschriftung(g, "Label17", QStringLiteral("oben "), QRect(140, 104, 40, 20));
    for (QLabel* l : {f.Label10, f.Label15, f.Label16, f.Label17})
        l->setFont(Schrift(16));
    f.Label18 = Beschriftung(g, "Label18", QStringLiteral("Iterationen (itermax)"),
                             QRect(128, 136, 78, 32), true);
    f.Label18->setFont(Schrift(13, true));
    Schwarz(*f.Label18);
    f.linksEdit = Edit(g, "linksEdit", Zahltext(w.links, dezimaltrenner), QRect(192, 32, 73, 21));
    f.rechtsEdit =
        Edit(g, "rechtsEdit", Zahltext(w.rechts, dezimaltrenner), QRect(192, 56, 73, 21));
    f.untenEdit = Edit(g, "untenEdit", Zahltext(w.unten, dezimaltrenner), QRect(192, 80, 73, 21));
    f.obenEdit = Edit(g, "obenEdit", Zahltext(w.oben, dezimaltrenner), QRect(192, 104, 73, 21));
    // itermax gets a taller edit (32 pixels) and a larger bold font than the four bound edits.
    f.itermaxEdit =
        Edit(g, "itermaxEdit", QString::fromStdString(fraktal::GanzzahlZuText(w.itermax)),
             QRect(208, 137, 57, 32));
    f.itermaxEdit->setFont(Schrift(19, true));
    ErzeugeFunktionstyp(f);
}

void ErzeugeFarbeinstellungen(Formular& f)
{
    const fraktal::Grundwerte& w = fraktal::Startwerte;
    QGroupBox* g = f.GroupBox1;
    f.Label1 = Beschriftung(
        g, "Label1", QStringLiteral("ÜBERGANGSBEREICH 1: ab (in %-itermax)              und Farbe"),
        QRect(8, 17, 161, 48), true);
    f.Label2 = Beschriftung(
        g, "Label2",
        QStringLiteral("ÜBERGANGSBEREICH 2: ab (in %-itermax)               und Farbe"),
        QRect(8, 73, 161, 48), true);
    f.Label3 = Beschriftung(
        g, "Label3",
        QStringLiteral("ÜBERGANGSBEREICH 3: ab (in %-itermax)               und Farbe"),
        QRect(8, 129, 161, 48), true);
    f.Label4 = Beschriftung(g, "Label4", QStringLiteral("HÖHENLINIEN         bis (in %-itermax)"),
                            QRect(8, 201, 112, 32), true);
    f.Label5 = Beschriftung(g, "Label5", QStringLiteral("Farbe1"), QRect(128, 233, 43, 16), true);
    f.Label6 = Beschriftung(g, "Label6", QStringLiteral("Farbe2"), QRect(128, 257, 43, 16), true);
    for (QLabel* l : {f.Label1, f.Label2, f.Label3, f.Label4, f.Label5, f.Label6})
        l->setFont(Schrift(13));

    // Each percentage edit at x 216, 33 wide, has its AufAb directly to its right at x 249 (216 +
    // 33). The AufAb receives the edit and the start value.
    f.Bereich1Edit =
        Edit(g, "Bereich1Edit", QString::number(w.farben.Bereich1), QRect(216, 20, 33, 21));
    f.Bereich1UpDown = Platziere(new AufAb(f.Bereich1Edit, w.farben.Bereich1, g), "Bereich1UpDown",
                                 249, 20, 16, 21);
    // The range colour boxes start at the Startwerte colours. Farbe1ColorBox and Farbe2ColorBox
    // below start at the design colours instead.
    f.ColorBox1 = Platziere(new Farbbox(w.farben.Bereich1Farbe, g), "ColorBox1", 176, 43, 89, 22);
    f.Bereich2Edit =
        Edit(g, "Bereich2Edit", QString::number(w.farben.Bereich2), QRect(216, 76, 33, 21));
    f.Bereich2UpDown = Platziere(new AufAb(f.Bereich2Edit, w.farben.Bereich2, g), "Bereich2UpDown",
                                 249, 76, 16, 21);
    f.ColorBox2 = Platziere(new Farbbox(w.farben.Bereich2Farbe, g), "ColorBox2", 176, 99, 89, 22);
    f.Bereich3Edit =
        Edit(g, "Bereich3Edit", QString::number(w.farben.Bereich3), QRect(216, 132, 33, 21));
    f.Bereich3UpDown = Platziere(new AufAb(f.Bereich3Edit, w.farben.Bereich3, g), "Bereich3UpDown",
                                 249, 132, 16, 21);
    f.ColorBox3 = Platziere(new Farbbox(w.farben.Bereich3Farbe, g), "ColorBox3", 176, 155, 89, 22);
    f.HoehenlinienEdit = Edit(g, "HoehenlinienEdit", QString::number(w.farben.Hoehenlinien),
                              QRect(216, 204, 33, 21));
    f.UpDown1 = Platziere(new AufAb(f.HoehenlinienEdit, w.farben.Hoehenlinien, g), "UpDown1", 249,
                          204, 16, 21);
    f.Farbe1ColorBox = Platziere(new Farbbox(Farbe1Entwurf, g), "Farbe1ColorBox", 176, 227, 89, 22);
    f.Farbe2ColorBox = Platziere(new Farbbox(Farbe2Entwurf, g), "Farbe2ColorBox", 176, 251, 89, 22);
}

void ErzeugeSteuerelemente(QWidget& fenster, Formular& f, std::string_view dezimaltrenner)
{
    QWidget* w = &fenster;
    // Bild stands at x 288, right of the 273-pixel-wide group boxes at x 8. At 800 pixels wide it
    // ends at x 1088, inside the 1105-pixel client width.
    f.Bild = Platziere(new Bildfeld(w), "Bild", 288, 8, Formular::Bildgroesse.width(),
                       Formular::Bildgroesse.height());
    f.Label9 = Beschriftung(w, "Label9",
                            QStringLiteral("ZOOMFUNKTION: Linke Maustaste für linken oberer "
                                           "Eckpunkt. Rechte Maustaste für unteren rechten "
                                           "Eckpunkt."),
                            QRect(8, 256, 253, 39), true);
    f.Label9->setFont(Schrift(8));
    // The raised title panel at the top left, in bold 16-pixel text.
    f.Panel1 = Tafel(w, "Panel1", QStringLiteral("Ruridoduzadezuri  "), QRect(8, 8, 177, 33));
    f.Panel1->setFont(Schrift(16, true));
    Schwarz(*f.Panel1);
    f.Beenden = Platziere(new Bitknopf(Bitknopf::Art::Abbrechen, QStringLiteral("Beenden"), w),
                          "Beenden", 200, 224, 81, 25);
    f.Start = Platziere(new Bitknopf(Bitknopf::Art::OK, QStringLiteral("Start"), w), "Start", 16,
                        224, 73, 25);
    f.Start->setFont(Schrift(13, true));
    // Start is marked as the default button; Return and Enter actually reach it through the
    // window's keyPressEvent.
    f.Start->setDefault(true);
    f.AnfangswerteBitBtn =
        Platziere(new Bitknopf(Bitknopf::Art::Ignorieren, QStringLiteral("Zurück"), w),
                  "AnfangswerteBitBtn", 128, 224, 65, 25);
    // Panel2 shows Fassungstext() at the bottom, between Info2BitBtn and the right edge of the
    // group boxes.
    f.Panel2 = Tafel(w, "Panel2", Fassungstext(), QRect(168, 584, 113, 25));
    f.GroupBox2 = Platziere(new QGroupBox(QStringLiteral("Grundeinstellungen"), w), "GroupBox2", 8,
                            40, 273, 177);
    f.GroupBox2->setFont(Schrift(11));
    // GroupBox1 spans y 304 to 585, just under Label9 and the buttons at y 224.
    f.GroupBox1 = Platziere(new QGroupBox(QStringLiteral("Farbeinstellungen"), w), "GroupBox1", 8,
                            304, 273, 281);
    f.InfoBitBtn = Platziere(new Bitknopf(Bitknopf::Art::Hilfe, QStringLiteral("&Info1"), w),
                             "InfoBitBtn", 184, 16, 73, 25);
    f.Info2BitBtn = Platziere(new Bitknopf(Bitknopf::Art::Hilfe, QStringLiteral("I&nfo2"), w),
                              "Info2BitBtn", 8, 584, 65, 25);
    // Both fill group boxes created just above, so they must run after them.
    ErzeugeGrundeinstellungen(f, dezimaltrenner);
    ErzeugeFarbeinstellungen(f);
}

// Window: Start, Beenden, Zurueck, the inputs of GroupBox2 (the bound edits,
// itermax, the function types), those of GroupBox1, then Info1 and Info2.
// The panels and the up-downs take no focus.
void SetzeTabulatorfolge(const Formular& f)
{
    // Start appears first and last, so the final setTabOrder links Info2BitBtn back to Start and
    // closes the cycle. The array holds 25 distinct controls in 26 entries.
    const std::array<QWidget*, 26> folge{
        f.Start,          f.Beenden,          f.AnfangswerteBitBtn, f.linksEdit,  f.rechtsEdit,
        f.untenEdit,      f.obenEdit,         f.itermaxEdit,        f.Grad2Box,   f.Grad3Box,
        f.Grad4Box,       f.Grad5Box,         f.Grad6Box,           f.ExpoBox,    f.Farbe1ColorBox,
        f.Farbe2ColorBox, f.HoehenlinienEdit, f.ColorBox1,          f.ColorBox2,  f.ColorBox3,
        f.Bereich1Edit,   f.Bereich2Edit,     f.Bereich3Edit,       f.InfoBitBtn, f.Info2BitBtn,
        f.Start,
    };
    // The condition i + 1 < size pairs each entry with its successor: 26 entries give 25 calls.
    for (std::size_t i = 0; i + 1 < folge.size(); ++i)
        QWidget::setTabOrder(folge[i], folge[i + 1]);
}

} // namespace

Formular ErzeugeFormular(QWidget& fenster, std::string_view dezimaltrenner)
{
    // The window's own properties are set before any child exists, so the children inherit the
    // 11-pixel window font unless they set their own.
    fenster.setObjectName(QStringLiteral("Grafik_Test"));
    fenster.setWindowTitle(QStringLiteral("Velmorand"));
    fenster.setFont(Schrift(11));
    // These are the design place and client size; the window later corrects the size and place
    // once the frame is known.
    fenster.move(Formular::Fensterlage);
    fenster.resize(Formular::Innengroesse);
    Formular f;
    ErzeugeSteuerelemente(fenster, f, dezimaltrenner);
    SetzeTabulatorfolge(f);
    // Focus goes to Start only after the tab order is set, so Tab moves from Start to Beenden.
    f.Start->setFocus();
    return f;
}
