/*
 * Qt Test suite for the main window TGrafik_Test: the place, text and font of its controls, start
 * values, chosen pixels of the start picture, zoom by mouse, parsing and error texts of the edits,
 * steppers, colour boxes, keys, tab order, and drawings long enough to watch, cancel or close.
 * Each test builds a fresh window in init with a Meldungsprotokoll that records help and error
 * texts in place of boxes; Element fetches controls by object name and ends the run if one is
 * missing. Expected pixels come from iterations worked out in comments, or from the plain loop
 * fraktal::ZeichnenEinfach cut off through Unterteil. Start's click returns only when the drawing
 * ends, so ZeichneMit watches it from a 5 ms timer that fires during the drawing. The free
 * functions Fehlertext, GekuerzterText, FehlendeAnzeige and Fensterlage are also called directly
 * with table data.
 */
#include "Anwendung.h"
#include "AufAb.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Farbbox.h"
#include "Fensterlage.h"
#include "Hilfetexte.h"
#include "Meldungen.h"
#include "Programmstart.h"
#include "Unit1.h"

#include "fraktal/Farbwert.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/ZeichnenEinfach.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Records what the window would show instead of opening modal boxes.
class Meldungsprotokoll final : public Meldungen {
public:
    // Texts are kept in arrival order; tests compare the whole list, which also checks the order
    // of help boxes.
    void ZeigeHilfe(const QString& text) override { hilfen.append(text); }
    void ZeigeFehler(const QString& text) override { fehler.append(text); }

    QStringList hilfen;
    QStringList fehler;
};

// 0x00BBGGRR as the bitmap's 0xFFRRGGBB.
QRgb Rgb(fraktal::Farbwert f) { return qRgb(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

// The system locale's decimal point, which the window's edits expect in their texts.
QString Trenner() { return QLocale::system().decimalPoint(); }

// "-1,5" under a comma locale, "-1.5" under a point locale.
QString Dezimal(const char* mitKomma)
{
    return QString::fromLatin1(mitKomma).replace(QLatin1Char(','), Trenner());
}

// The plain loop's picture of a view, cut off above its first `zeilen`
// rows (counted from the bottom) so that a view of hours costs only those.
class Unterteil final : public fraktal::Pixelziel {
public:
    // The bitmap starts black, so rows the plain loop never reaches match the rows a test
    // blackened before its drawing.
    Unterteil(int breite, int hoehe, int zeilen)
        : breite_(breite)
        , hoehe_(hoehe)
        , zeilen_(zeilen)
        , bild_(breite, hoehe, QImage::Format_RGB32)
    {
        bild_.fill(Qt::black);
    }

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }
    const QImage& Bild() const { return bild_; }

protected:
    void Schreibe(int x, int y, fraktal::Farbwert f) override
    {
        // The first write above the kept rows throws and ends ZeichnenEinfach: with hoehe 600 and
        // zeilen 10, a write to y = 589 throws, so rows 590..599 survive.
        if (y < hoehe_ - zeilen_)
            throw std::range_error("genug Zeilen");
        bild_.setPixel(x, y, qRgb(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF));
    }

private:
    int breite_;
    int hoehe_;
    int zeilen_;
    QImage bild_;
};

QImage Referenzunterteil(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ, int breite,
                         int hoehe, int zeilen)
{
    // With zeilen equal to hoehe nothing throws, and the full picture of the view comes back.
    Unterteil ziel(breite, hoehe, zeilen);
    try {
        // Only range_error is caught, which is what Unterteil throws; any other exception
        // propagates to the test.
        fraktal::ZeichnenEinfach(p, typ, ziel);
    } catch (const std::range_error&) {
        // Cut off as asked.
    }
    return ziel.Bild();
}

// qRgb(0, 0, 0) carries an alpha of 255, the alpha pixel() reports for an RGB32 image, so only
// opaque black counts.
bool ZeileSchwarz(const QImage& bild, int y)
{
    for (int x = 0; x < bild.width(); ++x)
        if (bild.pixel(x, y) != qRgb(0, 0, 0))
            return false;
    return true;
}

// Rows from the bottom that are not all black.
int FarbigeZeilenUnten(const QImage& bild)
{
    // Counts up from the last row and stops at the first all-black one: a black picture gives 0, a
    // picture without any black row gives its height.
    int zeilen = 0;
    while (zeilen < bild.height() && !ZeileSchwarz(bild, bild.height() - 1 - zeilen))
        ++zeilen;
    return zeilen;
}

// Records the picture each time the control is painted during a drawing.
class Malprotokoll final : public QObject {
public:
    // Holds references only, so the filter must be removed before the window or the control goes
    // away.
    Malprotokoll(const TGrafik_Test& fenster, const Bildfeld& bild) : fenster_(fenster), bild_(bild)
    {
    }

    QList<QImage> bilder;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        // Only paints during a drawing are recorded; copy() takes a deep copy, since the bitmap
        // keeps changing afterwards.
        if (ereignis->type() == QEvent::Paint && fenster_.Zeichnet())
            bilder.append(bild_.Bitmap().copy());
        // Returning false lets the paint event reach the control as usual.
        return false;
    }

private:
    const TGrafik_Test& fenster_;
    const Bildfeld& bild_;
};

// The scale the tests run at, from the environment, not from the window.
qreal ErwartetesPixelverhaeltnis()
{
    bool ok = false;
    // A missing or non-numeric QT_SCALE_FACTOR leaves ok false and gives 1.0; "2" gives 2.0.
    const qreal f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? f : 1.0;
}

} // namespace

// Test slots are grouped in pairs: each X_data fills the table that X reads with QFETCH, one run
// per row.
class FensterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void Startbild();
    void Startzustand();
    void Steuerelemente_data();
    void Steuerelemente();
    void HoheAufloesung();
    void KontrollkaestchenRegel_data();
    void KontrollkaestchenRegel();
    void Zoom();
    void RechterKlickOhneLinken();
    void AndereMaustasteTutNichts();
    void Teilspeicherung_data();
    void Teilspeicherung();
    void UngueltigerText_data();
    void UngueltigerText();
    void Zurueck();
    void AufAbSchritt_data();
    void AufAbSchritt();
    void AufAbPfeilMitDerMaus();
    void FarbwahlDurchBenutzer();
    void Systemfarbe();
    void Glyphen_data();
    void Glyphen();
    void Hilfetexte();
    void Zugriffstasten();
    void Tasten_data();
    void Tasten();
    void Tabulatorfolge();
    void Rechenfehler_data();
    void Rechenfehler();
    void Fehlertext_data();
    void Fehlertext();
    void Eingabeanzeige_data();
    void Eingabeanzeige();
    void GekuerzteIsolierung();
    void FehlendeAnzeige_data();
    void FehlendeAnzeige();
    void GekuerzterText_data();
    void GekuerzterText();
    void LangeZeichnung();
    void KurzeZeichnung();
    void Abbrechen_data();
    void Abbrechen();
    void BeendenWaehrendZeichnung_data();
    void BeendenWaehrendZeichnung();
    void GehalteneEingabe();
    void Fensterlage_data();
    void Fensterlage();

private:
    // Presses Start; while the drawing runs, schritt is called about every
    // 5 ms until it returns true. A drawing still running after two
    // minutes is stopped with Esc, and the test fails.
    void ZeichneMit(const std::function<bool()>& schritt);
    // All black first, so that every row a drawing writes shows.
    void ZeichneSchwarz();
    // The window's control of that name and class. A missing one ends the
    // whole run, since nothing after it could be checked.
    template <typename T>
    T* Element(const char* name) const;
    Bildfeld* Bild() const { return Element<Bildfeld>("Bild"); }
    // The bitmap pixel under logical picture point (x, y).
    QRgb Pixel(int x, int y) const;
    // QVERIFY here returns from Zeige only; the test goes on but is already marked as failed.
    void Zeige();
    // Callers write bounds with a comma; Dezimal turns each into the locale's form before setText.
    void SetzeGrenzen(const char* links, const char* rechts, const char* unten, const char* oben);

    // Owned by the window through the unique_ptr passed in init; cleared in cleanup once the
    // window is gone.
    Meldungsprotokoll* meldungen_ = nullptr;
    std::unique_ptr<TGrafik_Test> fenster_;
};

// What main sets up for the whole process.
void FensterTest::initTestCase() { RichteSchriftersatzEin(); }

void FensterTest::init()
{
    auto protokoll = std::make_unique<Meldungsprotokoll>();
    meldungen_ = protokoll.get();
    // Each test gets its own window, so no setting carries over from an earlier test.
    fenster_ = std::make_unique<TGrafik_Test>(std::move(protokoll));
}

void FensterTest::cleanup()
{
    // Resetting the window also ends the protocol it owns, which is why the raw pointer is cleared
    // after.
    fenster_.reset();
    meldungen_ = nullptr;
}

template <typename T>
T* FensterTest::Element(const char* name) const
{
    // findChild searches all descendants, so controls inside group boxes are found by name alone.
    auto* element = fenster_->findChild<T*>(QString::fromLatin1(name));
    if (element == nullptr)
        qFatal("Das Fenster hat kein %s namens %s.", T::staticMetaObject.className(), name);
    return element;
}

QRgb FensterTest::Pixel(int x, int y) const
{
    const qreal dpr = ErwartetesPixelverhaeltnis();
    // Logical coordinates are scaled by the expected ratio and rounded: at 1,5, (401, 300) reads
    // bitmap pixel (602, 450).
    return Bild()->Bitmap().pixel(qRound(x * dpr), qRound(y * dpr));
}

void FensterTest::Zeige()
{
    fenster_->show();
    // Tests that need mouse or key input to reach real widgets call this first.
    QVERIFY(QTest::qWaitForWindowExposed(fenster_.get()));
}

void FensterTest::SetzeGrenzen(const char* links, const char* rechts, const char* unten,
                               const char* oben)
{
    Element<QLineEdit>("linksEdit")->setText(Dezimal(links));
    Element<QLineEdit>("rechtsEdit")->setText(Dezimal(rechts));
    Element<QLineEdit>("untenEdit")->setText(Dezimal(unten));
    Element<QLineEdit>("obenEdit")->setText(Dezimal(oben));
}

// Default view, 800 x 600, dx = dy = 0,005. Row 0 has cIm = 1,5.
// (0, 0): c = -1,5 + 1,5i; z1 = 1,5 - 1,5i (|z|^2 = 4,5); z2 = z1^2 - c =
// 1,5 - 6i (|z|^2 = 38,25 > 10): 2 steps, even: Farbe2 = clGray.
// (300, 300): c = 0, inside: black. (720, 300): c = 2,1: 3 steps (-2,1, 2,31,
// 3,2361), odd: Farbe1 = clMedGray at start. (400, 300): c = 0,5, the real
// fixed point of z^2 - 0,5 attracts: black. (600, 150): c = 1,5 + 0,75i:
// z1 = -1,5 - 0,75i, z2 = 1,6875 + 1,5i - c = 0,1875 + 1,5i, z3 = -2,2148 +
// 0,5625i - c = -3,7148 - 0,1875i (|z|^2 = 13,8): 3 steps, odd: clMedGray.
void FensterTest::Startbild()
{
    // The window drew the default view while being built, so no Start is pressed here.
    QVERIFY(meldungen_->fehler.isEmpty());
    QCOMPARE(Pixel(0, 0), Rgb(fraktal::clGray));
    QCOMPARE(Pixel(300, 300), Rgb(fraktal::clBlack));
    QCOMPARE(Pixel(720, 300), Rgb(fraktal::clMedGray));
    QCOMPARE(Pixel(400, 300), Rgb(fraktal::clBlack));
    QCOMPARE(Pixel(600, 150), Rgb(fraktal::clMedGray));
    // The blue pixel of FormCreate is drawn over.
    QCOMPARE(Pixel(1, 1), Rgb(fraktal::clGray));
}

void FensterTest::Startzustand()
{
    TGrafik_Test& f = *fenster_;
    // The separator is checked only under a German or the C locale; other LC_ALL values skip that
    // check.
    const QString umgebung = qEnvironmentVariable("LC_ALL");
    if (umgebung.startsWith(QStringLiteral("de")))
        QCOMPARE(f.Dezimaltrenner(), std::string(","));
    else if (umgebung == QStringLiteral("C"))
        QCOMPARE(f.Dezimaltrenner(), std::string("."));
    QCOMPARE(f.windowTitle(), QStringLiteral("Velmorand"));
    QVERIFY(Element<QCheckBox>("Grad2Box")->isChecked());
    // Only the degree-2 box is ticked at start.
    for (const char* box : {"Grad3Box", "Grad4Box", "Grad5Box", "Grad6Box", "ExpoBox"})
        QVERIFY(!Element<QCheckBox>(box)->isChecked());
    QCOMPARE(Element<QLineEdit>("linksEdit")->text(), Dezimal("-1,5"));
    QCOMPARE(Element<QLineEdit>("rechtsEdit")->text(), Dezimal("2,5"));
    QCOMPARE(Element<QLineEdit>("untenEdit")->text(), Dezimal("-1,5"));
    QCOMPARE(Element<QLineEdit>("obenEdit")->text(), Dezimal("1,5"));
    QCOMPARE(Element<QLineEdit>("itermaxEdit")->text(), QStringLiteral("100"));
    QCOMPARE(Element<QLineEdit>("Bereich1Edit")->text(), QStringLiteral("20"));
    QCOMPARE(Element<QLineEdit>("Bereich2Edit")->text(), QStringLiteral("15"));
    QCOMPARE(Element<QLineEdit>("Bereich3Edit")->text(), QStringLiteral("10"));
    QCOMPARE(Element<QLineEdit>("HoehenlinienEdit")->text(), QStringLiteral("5"));
    QCOMPARE(Element<Farbbox>("ColorBox1")->currentText(), QStringLiteral("clYellow"));
    QCOMPARE(Element<Farbbox>("ColorBox2")->currentText(), QStringLiteral("clRed"));
    QCOMPARE(Element<Farbbox>("ColorBox3")->currentText(), QStringLiteral("clGreen"));
    QCOMPARE(Element<Farbbox>("Farbe1ColorBox")->currentText(), QStringLiteral("clGray"));
    QCOMPARE(Element<Farbbox>("Farbe2ColorBox")->currentText(), QStringLiteral("clSilver"));
    // The boxes show clGray and clSilver, the drawing uses these.
    QCOMPARE(f.Einstellungen().farben.Farbe1, 0xA4A0A0u);
    QCOMPARE(f.Einstellungen().farben.Farbe2, 0x808080u);
    QCOMPARE(f.Einstellungen().links, -1.5L);
    QCOMPARE(f.Einstellungen().rechts, 2.5L);
    QCOMPARE(f.Einstellungen().unten, -1.5L);
    QCOMPARE(f.Einstellungen().oben, 1.5L);
    QCOMPARE(f.Einstellungen().itermax, 100);
    QCOMPARE(f.Einstellungen().farben.Bereich1, 20);
    QCOMPARE(f.Einstellungen().farben.Hoehenlinien, 5);
    // The geometry is in logical pixels, independent of the scale factor.
    QCOMPARE(Bild()->geometry(), QRect(288, 8, 800, 600));
    QCOMPARE(Element<Bitknopf>("Start")->Knopfart(), Bitknopf::Art::OK);
    QCOMPARE(Element<Bitknopf>("Beenden")->Knopfart(), Bitknopf::Art::Abbrechen);
    QCOMPARE(Element<Bitknopf>("AnfangswerteBitBtn")->Knopfart(), Bitknopf::Art::Ignorieren);
    QCOMPARE(Element<Bitknopf>("InfoBitBtn")->Knopfart(), Bitknopf::Art::Hilfe);
    QCOMPARE(Element<Bitknopf>("Info2BitBtn")->Knopfart(), Bitknopf::Art::Hilfe);
}

void FensterTest::Steuerelemente_data()
{
    QTest::addColumn<QString>("eltern");
    QTest::addColumn<QString>("klasse");
    QTest::addColumn<QRect>("lage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("fett");

    const QString fenster = QStringLiteral("Grafik_Test");
    const QString g1 = QStringLiteral("GroupBox1");
    const QString g2 = QStringLiteral("GroupBox2");
    const QString g3 = QStringLiteral("GroupBox3");
    // A pixel size of -1 or a null text skips that check for the row.
    const auto zeile = [](const char* name, const QString& eltern, const char* klasse, QRect lage,
                          const QString& text, int pixel, bool fett = false) {
        QTest::newRow(name) << eltern << QString::fromLatin1(klasse) << lage << text << pixel
                            << fett;
    };
    // Texts with umlauts are built from UTF-8 so that they compare with the widgets' QString text.
    const auto t = [](const char* u) { return QString::fromUtf8(u); };
    // A null QString, unlike an empty one, makes Steuerelemente skip the text.
    const QString keiner; // no text to compare (edits' locale texts: Startzustand)

    zeile("Bild", fenster, "Bildfeld", {288, 8, 800, 600}, keiner, -1);
    zeile("Label9", fenster, "QLabel", {8, 256, 253, 39},
          t("ZOOMFUNKTION: Linke Maustaste für linken oberer Eckpunkt. Rechte Maustaste für "
            "unteren rechten Eckpunkt."),
          8);
    zeile("Panel1", fenster, "QLabel", {8, 8, 177, 33}, t("Ruridoduzadezuri  "), 16, true);
    zeile("Beenden", fenster, "Bitknopf", {200, 224, 81, 25}, t("Beenden"), 11);
    zeile("Start", fenster, "Bitknopf", {16, 224, 73, 25}, t("Start"), 13, true);
    zeile("AnfangswerteBitBtn", fenster, "Bitknopf", {128, 224, 65, 25}, t("Zurück"), 11);
    zeile("Panel2", fenster, "QLabel", {168, 584, 113, 25}, keiner, 11);
    zeile("GroupBox2", fenster, "QGroupBox", {8, 40, 273, 177}, t("Grundeinstellungen"), 11);
    zeile("GroupBox1", fenster, "QGroupBox", {8, 304, 273, 281}, t("Farbeinstellungen"), 11);
    zeile("InfoBitBtn", fenster, "Bitknopf", {184, 16, 73, 25}, t("&Info1"), 11);
    zeile("Info2BitBtn", fenster, "Bitknopf", {8, 584, 65, 25}, t("I&nfo2"), 11);

    zeile("Label19", g2, "QLabel", {120, 16, 104, 13}, t("Grenzen eingeben"), 11, true);
    zeile("Label10", g2, "QLabel", {140, 32, 35, 20}, t("links "), 16);
    zeile("Label15", g2, "QLabel", {140, 56, 44, 20}, t("rechts"), 16);
    zeile("Label16", g2, "QLabel", {140, 80, 41, 20}, t("unten"), 16);
    zeile("Label17", g2, "QLabel", {140, 104, 40, 20}, t("oben "), 16);
    zeile("Label18", g2, "QLabel", {128, 136, 78, 32}, t("Iterationen (itermax)"), 13, true);
    zeile("linksEdit", g2, "QLineEdit", {192, 32, 73, 21}, keiner, 11);
    zeile("rechtsEdit", g2, "QLineEdit", {192, 56, 73, 21}, keiner, 11);
    zeile("untenEdit", g2, "QLineEdit", {192, 80, 73, 21}, keiner, 11);
    zeile("obenEdit", g2, "QLineEdit", {192, 104, 73, 21}, keiner, 11);
    zeile("itermaxEdit", g2, "QLineEdit", {208, 137, 57, 32}, t("100"), 19, true);
    zeile("GroupBox3", g2, "QGroupBox", {0, 16, 113, 161}, t("Funktionstyp"), 11, true);

    zeile("Grad2Box", g3, "QCheckBox", {8, 16, 97, 17}, t("2.Grades"), 13);
    zeile("Grad3Box", g3, "QCheckBox", {8, 40, 97, 17}, t("3.Grades"), 13);
    zeile("Grad4Box", g3, "QCheckBox", {8, 64, 97, 17}, t("4.Grades"), 13);
    zeile("Grad5Box", g3, "QCheckBox", {8, 88, 97, 17}, t("5.Gades"), 13);
    zeile("Grad6Box", g3, "QCheckBox", {8, 112, 97, 17}, t("6.Gades"), 13);
    zeile("ExpoBox", g3, "QCheckBox", {8, 136, 97, 17}, t("Exponential"), 13);

    const QString bereich = t("ÜBERGANGSBEREICH %1: ab (in %-itermax)");
    // The label texts hold fixed runs of blanks between their parts; these are part of the
    // compared text.
    zeile("Label1", g1, "QLabel", {8, 17, 161, 48},
          bereich.arg(1) + QString(14, QLatin1Char(' ')) + t("und Farbe"), 13);
    zeile("Label2", g1, "QLabel", {8, 73, 161, 48},
          bereich.arg(2) + QString(15, QLatin1Char(' ')) + t("und Farbe"), 13);
    zeile("Label3", g1, "QLabel", {8, 129, 161, 48},
          bereich.arg(3) + QString(15, QLatin1Char(' ')) + t("und Farbe"), 13);
    zeile("Label4", g1, "QLabel", {8, 201, 112, 32},
          t("HÖHENLINIEN") + QString(9, QLatin1Char(' ')) + t("bis (in %-itermax)"), 13);
    zeile("Label5", g1, "QLabel", {128, 233, 43, 16}, t("Farbe1"), 13);
    zeile("Label6", g1, "QLabel", {128, 257, 43, 16}, t("Farbe2"), 13);
    zeile("Bereich1Edit", g1, "QLineEdit", {216, 20, 33, 21}, t("20"), 11);
    zeile("Bereich1UpDown", g1, "AufAb", {249, 20, 16, 21}, keiner, -1);
    zeile("ColorBox1", g1, "Farbbox", {176, 43, 89, 22}, t("clYellow"), 11);
    zeile("Bereich2Edit", g1, "QLineEdit", {216, 76, 33, 21}, t("15"), 11);
    zeile("Bereich2UpDown", g1, "AufAb", {249, 76, 16, 21}, keiner, -1);
    zeile("ColorBox2", g1, "Farbbox", {176, 99, 89, 22}, t("clRed"), 11);
    zeile("Bereich3Edit", g1, "QLineEdit", {216, 132, 33, 21}, t("10"), 11);
    zeile("Bereich3UpDown", g1, "AufAb", {249, 132, 16, 21}, keiner, -1);
    zeile("ColorBox3", g1, "Farbbox", {176, 155, 89, 22}, t("clGreen"), 11);
    zeile("HoehenlinienEdit", g1, "QLineEdit", {216, 204, 33, 21}, t("5"), 11);
    zeile("UpDown1", g1, "AufAb", {249, 204, 16, 21}, keiner, -1);
    zeile("Farbe1ColorBox", g1, "Farbbox", {176, 227, 89, 22}, t("clGray"), 11);
    zeile("Farbe2ColorBox", g1, "Farbbox", {176, 251, 89, 22}, t("clSilver"), 11);
}

// The name, parent, kind, place, text and font of each of the 48 controls.
void FensterTest::Steuerelemente()
{
    QFETCH(QString, eltern);
    QFETCH(QString, klasse);
    QFETCH(QRect, lage);
    QFETCH(QString, text);
    QFETCH(int, pixel);
    QFETCH(bool, fett);
    // The row's data tag is the control's object name.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* element = fenster_->findChild<QWidget*>(name);
    QVERIFY(element != nullptr);
    // The direct parent is compared by object name, so a control moved into another group box
    // fails here.
    QCOMPARE(element->parentWidget()->objectName(), eltern);
    QCOMPARE(QString::fromLatin1(element->metaObject()->className()), klasse);
    QCOMPARE(element->geometry(), lage);
    if (!text.isNull()) {
        QString ist;
        // The text is read by kind: label text, button text, group title, edit text, or current
        // combo entry; any other kind leaves ist empty, so a non-null expected text fails.
        if (auto* l = qobject_cast<QLabel*>(element))
            ist = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(element))
            ist = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(element))
            ist = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(element))
            ist = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(element))
            ist = c->currentText();
        QCOMPARE(ist, text);
    }
    // Family, pixel size and boldness are checked only where the row gives a positive size.
    if (pixel > 0) {
        QCOMPARE(element->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(element->font().pixelSize(), pixel);
        QCOMPARE(element->font().bold(), fett);
    }
}

void FensterTest::HoheAufloesung()
{
    const qreal dpr = ErwartetesPixelverhaeltnis();
    const QImage& bild = Bild()->Bitmap();
    // The bitmap holds device pixels: at scale 2 it is 1600 x 1200 with devicePixelRatio 2.
    QCOMPARE(bild.size(), QSize(qRound(800 * dpr), qRound(600 * dpr)));
    QCOMPARE(bild.devicePixelRatio(), dpr);
    QCOMPARE(Bild()->Breite(), qRound(800 * dpr));
    QCOMPARE(Bild()->Hoehe(), qRound(600 * dpr));
    QTest::mousePress(Bild(), Qt::LeftButton, {}, QPoint(200, 150));
    // A left press at logical (200, 150) stores the corner in device pixels: 400, 300 at scale 2.
    QCOMPARE(fenster_->Einstellungen().x1, qRound(200 * dpr));
    QCOMPARE(fenster_->Einstellungen().y1, qRound(150 * dpr));
}

// (400, 300): c = 0,5. Degree 2: black (see Startbild). Degree 3: -0,5,
// -0,625, -0,744, -0,912, -1,258, -2,49, -15,9: 7 steps, Zwischenfarbe.
// Degree 5: z1 = -0,5, z2 = -0,53125, ... towards a fixed point: black.
void FensterTest::KontrollkaestchenRegel_data()
{
    // angekreuzt lists indices into the box array; gewinner is the index that must remain ticked
    // after Start.
    QTest::addColumn<QList<int>>("angekreuzt");
    QTest::addColumn<int>("gewinner");
    QTest::addColumn<quint32>("farbeMitte");

    // Indices 0..5: Grad2Box .. ExpoBox.
    QTest::newRow("Grad3 und Grad5: Grad3") << QList<int>{1, 4} << 1 << fraktal::clCream;
    QTest::newRow("Grad5 allein") << QList<int>{3} << 3 << fraktal::clBlack;
    QTest::newRow("Grad2 und Grad3: Grad2") << QList<int>{0, 1} << 0 << fraktal::clBlack;
    QTest::newRow("keins: Grad2") << QList<int>{} << 0 << fraktal::clBlack;
}

void FensterTest::KontrollkaestchenRegel()
{
    QFETCH(QList<int>, angekreuzt);
    QFETCH(int, gewinner);
    QFETCH(quint32, farbeMitte);
    const std::array<QCheckBox*, 6> boxen{
        Element<QCheckBox>("Grad2Box"), Element<QCheckBox>("Grad3Box"),
        Element<QCheckBox>("Grad4Box"), Element<QCheckBox>("Grad5Box"),
        Element<QCheckBox>("Grad6Box"), Element<QCheckBox>("ExpoBox")};
    // All boxes are cleared before ticking, so the row alone decides which are ticked.
    for (QCheckBox* box : boxen)
        box->setChecked(false);
    for (int i : angekreuzt)
        boxen[static_cast<std::size_t>(i)]->setChecked(true);

    Element<Bitknopf>("Start")->click();

    QVERIFY(meldungen_->fehler.isEmpty());
    // After Start exactly one box is ticked, the winner.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(boxen[static_cast<std::size_t>(i)]->isChecked(), i == gewinner);
    // The centre pixel shows which function was drawn, per the table's farbeMitte.
    QCOMPARE(Pixel(400, 300), Rgb(farbeMitte));
}

// Left press (200, 150): links = 200 * 4 / 800 - 1,5 = -0,5, oben = 1,5 -
// 150 * 3 / 600 = 0,75. Right press (600, 450): xr = 300 * 4/3 + 200 = 600,
// rechts = 600 * 4 / 800 - 1,5 = 1,5, unten = 1,5 - 450 * 3 / 600 = -0,75.
// The new view has dx = dy = 0,0025; (200, 300) is c = 0 (black); (600, 150)
// is c = 1 + 0,375i, 9 steps by an independent evaluation: Zwischenfarbe;
// (799, 0) is c = 1,4975 + 0,75i, 3 steps: clMedGray.
void FensterTest::Zoom()
{
    TGrafik_Test& f = *fenster_;
    // A left press sets only links and oben; rechts keeps its text until the right press.
    QTest::mousePress(Bild(), Qt::LeftButton, {}, QPoint(200, 150));
    QCOMPARE(Element<QLineEdit>("linksEdit")->text(), Dezimal("-0,5"));
    QCOMPARE(Element<QLineEdit>("obenEdit")->text(), Dezimal("0,75"));
    QCOMPARE(Element<QLineEdit>("rechtsEdit")->text(), Dezimal("2,5"));

    // The right press sets rechts and unten from the point, keeping the picture's aspect.
    QTest::mousePress(Bild(), Qt::RightButton, {}, QPoint(600, 450));
    QCOMPARE(Element<QLineEdit>("rechtsEdit")->text(), Dezimal("1,5"));
    QCOMPARE(Element<QLineEdit>("untenEdit")->text(), Dezimal("-0,75"));
    QVERIFY(meldungen_->fehler.isEmpty());

    // The frame covers columns 200..599 and rows 150..449 in logical pixels
    // at scale 1; at a higher scale it is one device pixel wide.
    const qreal dpr = ErwartetesPixelverhaeltnis();
    const QImage& bild = Bild()->Bitmap();
    const int l = qRound(200 * dpr);
    const int o = qRound(150 * dpr);
    const int r = qRound(600 * dpr) - 1;
    const int u = qRound(450 * dpr) - 1;
    const QRgb weiss = qRgb(255, 255, 255);
    // Corners and edge midpoints of the frame must be white.
    for (const QPoint p : {QPoint(l, o), QPoint(r, o), QPoint(l, u), QPoint(r, u),
                           QPoint((l + r) / 2, o), QPoint(l, (o + u) / 2)})
        QCOMPARE(bild.pixel(p), weiss);
    // No colour of the default picture is white.
    for (const QPoint p : {QPoint(l + 1, o + 1), QPoint(r + 1, u + 1), QPoint(r - 1, u - 1),
                           QPoint((l + r) / 2, (o + u) / 2)})
        QVERIFY(bild.pixel(p) != weiss);
    // The bounds in the settings change only at the next Start.
    QCOMPARE(f.Einstellungen().links, -1.5L);

    // Start reads the zoomed bounds from the edits into the settings.
    Element<Bitknopf>("Start")->click();
    QVERIFY(meldungen_->fehler.isEmpty());
    QCOMPARE(f.Einstellungen().links, -0.5L);
    QCOMPARE(f.Einstellungen().rechts, 1.5L);
    QCOMPARE(f.Einstellungen().unten, -0.75L);
    QCOMPARE(f.Einstellungen().oben, 0.75L);
    QCOMPARE(Pixel(200, 300), Rgb(fraktal::clBlack));
    QCOMPARE(Pixel(600, 150), Rgb(fraktal::clCream));
    QCOMPARE(Pixel(799, 0), Rgb(fraktal::clMedGray));
    // The new drawing covers the frame, so its corner is no longer white.
    QVERIFY(bild.pixel(l, o) != weiss);
}

// x1 = y1 = 0: xr = 100 * 4/3 = 133,33..., rechts = 133,33 * 4 / 800 - 1,5
// = -5/6; unten = 1,5 - 100 * 3 / 600 = 1.
void FensterTest::RechterKlickOhneLinken()
{
    // Without a left press the corner stays at (0, 0), as the worked numbers above assume.
    QTest::mousePress(Bild(), Qt::RightButton, {}, QPoint(100, 100));
    QCOMPARE(Element<QLineEdit>("rechtsEdit")->text(), Dezimal("-0,833333333333333"));
    QCOMPARE(Element<QLineEdit>("untenEdit")->text(), QStringLiteral("1"));
    // The frame from (0, 0) is drawn white along the top and left edges of the picture.
    QCOMPARE(Pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(Pixel(0, 99), qRgb(255, 255, 255));
    QCOMPARE(Pixel(99, 0), qRgb(255, 255, 255));
}

void FensterTest::AndereMaustasteTutNichts()
{
    TGrafik_Test& f = *fenster_;
    const QImage vorher = Bild()->Bitmap().copy();
    // A middle press changes neither edits, corners nor bitmap.
    QTest::mousePress(Bild(), Qt::MiddleButton, {}, QPoint(200, 150));
    QCOMPARE(Element<QLineEdit>("linksEdit")->text(), Dezimal("-1,5"));
    QCOMPARE(Element<QLineEdit>("obenEdit")->text(), Dezimal("1,5"));
    // Both corners keep their start value 0.
    QCOMPARE(f.Einstellungen().x1, 0);
    QCOMPARE(f.Einstellungen().x2, 0);
    QVERIFY(Bild()->Bitmap() == vorher);
}

void FensterTest::Teilspeicherung_data()
{
    QTest::addColumn<int>("fehlerhaft");
    QTest::addColumn<QString>("meldung");

    // Edits in conversion order: links, rechts, unten, oben, itermax.
    QTest::newRow("links leer") << 0 << QStringLiteral("'' ist kein gültiger Gleitkommawert.");
    QTest::newRow("unten leer") << 2 << QStringLiteral("'' ist kein gültiger Gleitkommawert.");
    QTest::newRow("itermax leer") << 4 << QStringLiteral("'' ist kein gültiger Integerwert.");
}

void FensterTest::Teilspeicherung()
{
    QFETCH(int, fehlerhaft);
    QFETCH(QString, meldung);
    TGrafik_Test& f = *fenster_;
    const std::array<QLineEdit*, 5> edits{
        Element<QLineEdit>("linksEdit"), Element<QLineEdit>("rechtsEdit"),
        Element<QLineEdit>("untenEdit"), Element<QLineEdit>("obenEdit"),
        Element<QLineEdit>("itermaxEdit")};
    // All five edits hold valid values first, so the single emptied one is the only failure.
    SetzeGrenzen("-1", "1", "-1", "1");
    edits[4]->setText(QStringLiteral("50"));
    // An empty edit fails conversion with the message in the row.
    edits[static_cast<std::size_t>(fehlerhaft)]->setText(QString());
    // Grad2 is still ticked from the start, so by the rule of KontrollkaestchenRegel Grad3 must
    // end unticked even though Start fails.
    Element<QCheckBox>("Grad3Box")->setChecked(true);
    const QImage vorher = Bild()->Bitmap().copy();

    Element<Bitknopf>("Start")->click();

    QCOMPARE(meldungen_->fehler, QStringList{meldung});
    QVERIFY(Bild()->Bitmap() == vorher);
    QVERIFY(!Element<QCheckBox>("Grad3Box")->isChecked());
    const fraktal::Zeichenparameter& p = f.Einstellungen();
    // Bounds converted before the failing edit keep their new values, the rest keep the start
    // ones: with fehlerhaft 2, links -1 and rechts 1 are stored while unten and oben stay -1,5 and
    // 1,5.
    QCOMPARE(p.links, fehlerhaft > 0 ? -1.0L : -1.5L);
    QCOMPARE(p.rechts, fehlerhaft > 1 ? 1.0L : 2.5L);
    QCOMPARE(p.unten, fehlerhaft > 2 ? -1.0L : -1.5L);
    QCOMPARE(p.oben, fehlerhaft > 3 ? 1.0L : 1.5L);
    // itermax stays 100 in every row, since it is converted last or is the failing edit itself.
    QCOMPARE(p.itermax, 100);
}

void FensterTest::UngueltigerText_data()
{
    QTest::addColumn<QString>("text");

    // The separator the locale does not use, so "1.5" under a comma locale is rejected.
    const QString anderer =
        Trenner() == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
    QTest::newRow("leer") << QString();
    QTest::newRow("Blanks") << QStringLiteral("   ");
    QTest::newRow("Buchstaben") << QStringLiteral("abc");
    QTest::newRow("Zahl und Rest") << QStringLiteral("1x");
    QTest::newRow("anderer Trenner") << QStringLiteral("1") + anderer + QStringLiteral("5");
    // The exponent is far beyond the range of the bound's type.
    QTest::newRow("jenseits des Bereichs") << QStringLiteral("1e99999");
    QTest::newRow("NaN") << QStringLiteral("NaN");
    QTest::newRow("inf") << QStringLiteral("inf");
    QTest::newRow("Exponent ohne Ziffern") << QStringLiteral("1e");
    // 1 << 20 is 1048576 characters.
    QTest::newRow("Megabyte Ziffern") << QString(1 << 20, QLatin1Char('9'));
    QTest::newRow("Megabyte Buchstaben") << QString(1 << 20, QLatin1Char('x'));
}

void FensterTest::UngueltigerText()
{
    QFETCH(QString, text);
    TGrafik_Test& f = *fenster_;
    Element<QLineEdit>("linksEdit")->setText(text);
    QCOMPARE(Element<QLineEdit>("linksEdit")->text(), text);
    const QImage vorher = Bild()->Bitmap().copy();

    Element<Bitknopf>("Start")->click();

    QCOMPARE(meldungen_->fehler.size(), 1);
    // The message quotes the whole text, even in the megabyte rows.
    QCOMPARE(meldungen_->fehler.front(),
             QLatin1Char('\'') + text + QStringLiteral("' ist kein gültiger Gleitkommawert."));
    QVERIFY(Bild()->Bitmap() == vorher);
    // links keeps its start value after a failed Start.
    QCOMPARE(f.Einstellungen().links, -1.5L);
}

// With links 10 .. 18 every |c|^2 is above 100: each point escapes in step
// 1, odd, so the whole picture has Farbe1.
void FensterTest::Zurueck()
{
    TGrafik_Test& f = *fenster_;
    // A far view painted entirely in Farbe1, drawn before any change.
    SetzeGrenzen("10", "18", "-3", "3");
    Element<Bitknopf>("Start")->click();
    QCOMPARE(Pixel(400, 300), Rgb(fraktal::clMedGray));

    // Zoom corners, function, itermax, a threshold and two colours all change before the next
    // Start, so Zurück has much to reset.
    QTest::mousePress(Bild(), Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mousePress(Bild(), Qt::RightButton, {}, QPoint(600, 450));
    Element<QCheckBox>("Grad4Box")->setChecked(true);
    Element<QCheckBox>("Grad2Box")->setChecked(false);
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("7"));
    Element<QLineEdit>("Bereich1Edit")->setText(QStringLiteral("3"));
    Element<Farbbox>("ColorBox2")->setCurrentIndex(0);
    Element<Farbbox>("Farbe2ColorBox")->setCurrentIndex(0);
    Element<Bitknopf>("Start")->click();

    // Zurück restores the start texts, boxes and colours and draws the start view.
    Element<Bitknopf>("AnfangswerteBitBtn")->click();

    QVERIFY(meldungen_->fehler.isEmpty());
    QVERIFY(Element<QCheckBox>("Grad2Box")->isChecked());
    QVERIFY(!Element<QCheckBox>("Grad4Box")->isChecked());
    QCOMPARE(Element<QLineEdit>("linksEdit")->text(), Dezimal("-1,5"));
    QCOMPARE(Element<QLineEdit>("rechtsEdit")->text(), Dezimal("2,5"));
    QCOMPARE(Element<QLineEdit>("untenEdit")->text(), Dezimal("-1,5"));
    QCOMPARE(Element<QLineEdit>("obenEdit")->text(), Dezimal("1,5"));
    QCOMPARE(Element<QLineEdit>("itermaxEdit")->text(), QStringLiteral("100"));
    QCOMPARE(Element<QLineEdit>("Bereich1Edit")->text(), QStringLiteral("20"));
    QCOMPARE(Element<Farbbox>("ColorBox2")->currentText(), QStringLiteral("clRed"));
    QCOMPARE(Element<Farbbox>("Farbe1ColorBox")->currentText(), QStringLiteral("clSilver"));
    QCOMPARE(Element<Farbbox>("Farbe2ColorBox")->currentText(), QStringLiteral("clGray"));
    QCOMPARE(f.Einstellungen().farben.Farbe1, fraktal::clSilver);
    QCOMPARE(f.Einstellungen().farben.Farbe2, fraktal::clGray);
    QCOMPARE(f.Einstellungen().farben.Bereich1, 20);
    QCOMPARE(f.Einstellungen().links, -1.5L);
    QCOMPARE(f.Einstellungen().oben, 1.5L);
    // The zoom corners stay.
    QCOMPARE(f.Einstellungen().x1, qRound(200 * ErwartetesPixelverhaeltnis()));
    // The full view again; c = 2,1 (3 steps, odd) now in clSilver.
    QCOMPARE(Pixel(300, 300), Rgb(fraktal::clBlack));
    QCOMPARE(Pixel(0, 0), Rgb(fraktal::clGray));
    QCOMPARE(Pixel(720, 300), Rgb(fraktal::clSilver));

    // The far view again, so the whole picture now shows the new Farbe1.
    SetzeGrenzen("10", "18", "-3", "3");
    Element<Bitknopf>("Start")->click();
    QCOMPARE(Pixel(400, 300), Rgb(fraktal::clSilver));
}

void FensterTest::AufAbSchritt_data()
{
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<int>("taste");
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<int>("bereich1");

    // Columns: edit text before, key pressed in the edit, edit text after, value stored in
    // Bereich1.
    QTest::newRow("hoch") << QStringLiteral("20") << int(Qt::Key_Up) << QStringLiteral("21") << 21;
    QTest::newRow("runter") << QStringLiteral("20") << int(Qt::Key_Down) << QStringLiteral("19")
                            << 19;
    QTest::newRow("getippter Text wird übernommen")
        << QStringLiteral("57") << int(Qt::Key_Down) << QStringLiteral("56") << 56;
    // The rows put the range at 0..100: Up at 100 and Down at 0 change nothing and emit no click.
    QTest::newRow("am oberen Ende kein Ereignis")
        << QStringLiteral("100") << int(Qt::Key_Up) << QStringLiteral("100") << 20;
    QTest::newRow("am unteren Ende kein Ereignis")
        << QStringLiteral("0") << int(Qt::Key_Down) << QStringLiteral("0") << 20;
    // A non-number leaves the stepper at its old position 20, so Up gives 21.
    QTest::newRow("keine Zahl: alte Position")
        << QStringLiteral("abc") << int(Qt::Key_Up) << QStringLiteral("21") << 21;
}

void FensterTest::AufAbSchritt()
{
    QFETCH(QString, vorher);
    QFETCH(int, taste);
    QFETCH(QString, nachher);
    QFETCH(int, bereich1);
    TGrafik_Test& f = *fenster_;
    // The spy counts the stepper's Geklickt signal, which a step emits.
    QSignalSpy klicks(Element<AufAb>("Bereich1UpDown"), &AufAb::Geklickt);
    const QImage bild = Bild()->Bitmap().copy();
    // setText alone stores nothing; only the key step does.
    Element<QLineEdit>("Bereich1Edit")->setText(vorher);

    QTest::keyClick(Element<QLineEdit>("Bereich1Edit"), static_cast<Qt::Key>(taste));

    QCOMPARE(Element<QLineEdit>("Bereich1Edit")->text(), nachher);
    QCOMPARE(f.Einstellungen().farben.Bereich1, bereich1);
    // No row ends at 20 after a change, so 20 stands for the rows where no step happened.
    QCOMPARE(klicks.size(), bereich1 == 20 ? 0 : 1);
    QCOMPARE(f.Einstellungen().farben.Bereich2, 15);
    // A step stores the value but does not redraw.
    QVERIFY(Bild()->Bitmap() == bild);
    QVERIFY(meldungen_->fehler.isEmpty());
}

void FensterTest::AufAbPfeilMitDerMaus()
{
    TGrafik_Test& f = *fenster_;
    // The window is shown so the mouse clicks reach the arrow widgets.
    Zeige();
    // Up on the contour-line stepper takes 5 to 6.
    QTest::mouseClick(Element<AufAb>("UpDown1")->HochPfeil(), Qt::LeftButton);
    QCOMPARE(Element<QLineEdit>("HoehenlinienEdit")->text(), QStringLiteral("6"));
    QCOMPARE(f.Einstellungen().farben.Hoehenlinien, 6);
    // Down on the third threshold stepper takes 10 to 9.
    QTest::mouseClick(Element<AufAb>("Bereich3UpDown")->RunterPfeil(), Qt::LeftButton);
    QCOMPARE(Element<QLineEdit>("Bereich3Edit")->text(), QStringLiteral("9"));
    QCOMPARE(f.Einstellungen().farben.Bereich3, 9);
}

// After clYellow in the list comes clBlue; a selection from code stores
// nothing.
void FensterTest::FarbwahlDurchBenutzer()
{
    const fraktal::Zeichenparameter& p = fenster_->Einstellungen();
    Farbbox* box1 = Element<Farbbox>("ColorBox1");
    Farbbox* box3 = Element<Farbbox>("ColorBox3");
    // A selection made from code leaves Bereich1Farbe unchanged.
    box1->setCurrentIndex(0);
    // WaehleFarbe from code does not store into the settings either: Farbe2 keeps its value.
    Element<Farbbox>("Farbe2ColorBox")->WaehleFarbe(fraktal::clWhite);
    QCOMPARE(p.farben.Bereich1Farbe, fraktal::clYellow);
    QCOMPARE(p.farben.Farbe2, fraktal::clGray);

    // Index 11 is set from code, then Down moves to index 12 as a user would, and only that
    // stores.
    box3->setCurrentIndex(11);
    QTest::keyClick(box3, Qt::Key_Down);
    QCOMPARE(box3->currentText(), QStringLiteral("clBlue"));
    QCOMPARE(p.farben.Bereich3Farbe, fraktal::clBlue);
    QCOMPARE(p.farben.Bereich1Farbe, fraktal::clYellow);

    // 50 entries: named colours first, system colours from index 20 on.
    QCOMPARE(box1->count(), 50);
    QCOMPARE(box1->itemText(0), QStringLiteral("clBlack"));
    QCOMPARE(box1->itemText(15), QStringLiteral("clWhite"));
    QCOMPARE(box1->itemText(16), QStringLiteral("clMoneyGreen"));
    QCOMPARE(box1->itemText(19), QStringLiteral("clMedGray"));
    QCOMPARE(box1->itemText(20), QStringLiteral("clScrollBar"));
    // Each list row is 16 pixels high.
    QCOMPARE(box1->view()->sizeHintForRow(0), 16);
}

// clBtnFace is 0xFF000000 + 15; a far-out view paints everything in Farbe1,
// resolved through the window's palette when written.
void FensterTest::Systemfarbe()
{
    TGrafik_Test& f = *fenster_;
    Farbbox* farbe1 = Element<Farbbox>("Farbe1ColorBox");
    const int index = farbe1->findText(QStringLiteral("clBtnFace"));
    // clBtnFace sits among the system entries, which start at index 20.
    QVERIFY(index >= 20);
    QCOMPARE(farbe1->itemData(index).value<quint32>(), 0xFF00000Fu);
    QCOMPARE(farbe1->itemData(farbe1->findText(QStringLiteral("clWindowText"))).value<quint32>(),
             0xFF000008u);
    // Selecting the next entry from code and pressing Up makes the user's step land on clBtnFace,
    // so it is stored.
    farbe1->setCurrentIndex(index + 1);
    QTest::keyClick(farbe1, Qt::Key_Up);
    QCOMPARE(f.Einstellungen().farben.Farbe1, 0xFF00000Fu);

    SetzeGrenzen("10", "18", "-3", "3");
    Element<Bitknopf>("Start")->click();
    // The stored value is a system colour, so the pixel must be the window palette's Button
    // colour.
    QCOMPARE(Pixel(400, 300), f.palette().color(QPalette::Button).rgb());
}

void FensterTest::Glyphen_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QColor>("farbton");

    QTest::newRow("Start: grüner Haken") << QStringLiteral("Start") << QColor(Qt::green);
    QTest::newRow("Beenden: rotes Kreuz") << QStringLiteral("Beenden") << QColor(Qt::red);
    QTest::newRow("Zurück: grüne Figur")
        << QStringLiteral("AnfangswerteBitBtn") << QColor(Qt::green);
    QTest::newRow("Info1: cyanes Fragezeichen") << QStringLiteral("InfoBitBtn") << QColor(Qt::cyan);
}

// The colour of the glyph's opaque pixels: mostly the hue of its kind when
// enabled, grey (r = g = b) when disabled.
void FensterTest::Glyphen()
{
    QFETCH(QString, knopf);
    QFETCH(QColor, farbton);
    auto* k = fenster_->findChild<Bitknopf*>(knopf);
    QVERIFY(k != nullptr);
    // Glyph images are taken at 18 x 18 and scale 1.
    QCOMPARE(k->iconSize(), QSize(18, 18));
    const QImage aktiv = k->icon().pixmap(QSize(18, 18), 1.0, QIcon::Normal).toImage();
    const QImage grau = k->icon().pixmap(QSize(18, 18), 1.0, QIcon::Disabled).toImage();
    QCOMPARE(aktiv.size(), QSize(18, 18));
    int passend = 0;
    int deckend = 0;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            const QColor g = grau.pixelColor(x, y);
            // Every opaque pixel of the disabled image must be grey.
            if (g.alpha() == 255)
                QVERIFY(g.red() == g.green() && g.green() == g.blue());
            const QColor a = aktiv.pixelColor(x, y);
            if (a.alpha() < 255)
                continue;
            ++deckend;
            // A pixel matches if its hue lies within 30 degrees of the expected one and its
            // saturation exceeds 128.
            if (std::abs(a.hue() - farbton.hue()) < 30 && a.saturation() > 128)
                ++passend;
        }
    }
    // At least 21 opaque pixels, so an empty glyph cannot pass.
    QVERIFY(deckend > 20);
    // More than half of the opaque pixels must match; the failure message gives the match count
    // and the opaque count.
    QVERIFY2(passend * 2 > deckend,
             qPrintable(QStringLiteral("%1 von %2").arg(passend).arg(deckend)));
}

void FensterTest::Hilfetexte()
{
    // Clicking Info1 then Info2 must record both help texts in that order.
    Element<Bitknopf>("InfoBitBtn")->click();
    Element<Bitknopf>("Info2BitBtn")->click();
    QCOMPARE(meldungen_->hilfen, (QStringList{Hilfetext1(), Hilfetext2()}));
    QVERIFY(meldungen_->fehler.isEmpty());
}

void FensterTest::Zugriffstasten()
{
    TGrafik_Test& f = *fenster_;
    Zeige();
    // The window must be active for Alt mnemonics to reach its buttons.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // A mnemonic clicks its button animated, a moment later.
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(meldungen_->hilfen, QStringList{Hilfetext2()});
    QTest::keyClick(&f, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(meldungen_->hilfen, (QStringList{Hilfetext2(), Hilfetext1()}));
}

void FensterTest::Tasten_data()
{
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("gezeichnet");
    QTest::addColumn<bool>("geschlossen");

    // Columns: focused control, key, whether a drawing ran (links taken from the edit), whether
    // the window closed.
    QTest::newRow("Enter im Edit")
        << QStringLiteral("untenEdit") << int(Qt::Key_Return) << true << false;
    QTest::newRow("Ziffernblock-Enter im Edit")
        << QStringLiteral("itermaxEdit") << int(Qt::Key_Enter) << true << false;
    QTest::newRow("Enter im Kontrollkästchen")
        << QStringLiteral("Grad4Box") << int(Qt::Key_Return) << true << false;
    QTest::newRow("Enter in der Farbbox")
        << QStringLiteral("ColorBox2") << int(Qt::Key_Return) << true << false;
    QTest::newRow("Enter auf Start")
        << QStringLiteral("Start") << int(Qt::Key_Return) << true << false;
    // Return on Beenden closes instead of drawing, and Esc closes from any focused control in
    // these rows.
    QTest::newRow("Enter auf Beenden")
        << QStringLiteral("Beenden") << int(Qt::Key_Return) << false << true;
    QTest::newRow("Esc im Edit") << QStringLiteral("linksEdit") << int(Qt::Key_Escape) << false
                                 << true;
    QTest::newRow("Esc auf Start")
        << QStringLiteral("Start") << int(Qt::Key_Escape) << false << true;
    QTest::newRow("Esc in der Farbbox")
        << QStringLiteral("Farbe1ColorBox") << int(Qt::Key_Escape) << false << true;
}

void FensterTest::Tasten()
{
    QFETCH(QString, fokus);
    QFETCH(int, taste);
    QFETCH(bool, gezeichnet);
    QFETCH(bool, geschlossen);
    TGrafik_Test& f = *fenster_;
    Zeige();
    // links differs from the start value, so a drawing shows in the settings as -1,25.
    Element<QLineEdit>("linksEdit")->setText(Dezimal("-1,25"));
    auto* ziel = f.findChild<QWidget*>(fokus);
    QVERIFY(ziel != nullptr);

    QTest::keyClick(ziel, static_cast<Qt::Key>(taste));

    // Without a drawing the settings keep the start bound -1,5.
    QCOMPARE(f.Einstellungen().links, gezeichnet ? -1.25L : -1.5L);
    QCOMPARE(f.isVisible(), !geschlossen);
    QVERIFY(meldungen_->fehler.isEmpty());
}

void FensterTest::Tabulatorfolge()
{
    TGrafik_Test& f = *fenster_;
    Zeige();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Start holds the focus when the window first becomes active.
    QCOMPARE(QApplication::focusWidget(), Element<Bitknopf>("Start"));

    const QStringList erwartet{
        "Beenden",          "AnfangswerteBitBtn", "linksEdit",  "rechtsEdit",     "untenEdit",
        "obenEdit",         "itermaxEdit",        "Grad2Box",   "Grad3Box",       "Grad4Box",
        "Grad5Box",         "Grad6Box",           "ExpoBox",    "Farbe1ColorBox", "Farbe2ColorBox",
        "HoehenlinienEdit", "ColorBox1",          "ColorBox2",  "ColorBox3",      "Bereich1Edit",
        "Bereich2Edit",     "Bereich3Edit",       "InfoBitBtn", "Info2BitBtn",    "Start"};
    QStringList gesehen;
    // 25 tabs pass every control once and wrap back to Start.
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        gesehen.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(gesehen, erwartet);
}

void FensterTest::Fehlertext_data()
{
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("gezeigt");

    // The rows give the rule: a period is added after a letter, digit or slash, not after a
    // period, blank, bracket or quote, and an empty text stays empty.
    QTest::newRow("Buchstabe am Ende")
        << QStringLiteral("Gleitkommaüberlauf") << QStringLiteral("Gleitkommaüberlauf.");
    QTest::newRow("Punkt am Ende") << QStringLiteral("Ende.") << QStringLiteral("Ende.");
    QTest::newRow("Blank am Ende") << QStringLiteral("Ende ") << QStringLiteral("Ende ");
    QTest::newRow("Klammer am Ende") << QStringLiteral("(a)") << QStringLiteral("(a)");
    QTest::newRow("Schrägstrich am Ende") << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::newRow("Ziffer am Ende") << QStringLiteral("a1") << QStringLiteral("a1.");
    QTest::newRow("Anführung am Ende") << QStringLiteral("'x'") << QStringLiteral("'x'");
    QTest::newRow("Umlaut am Ende") << QStringLiteral("Gemüsü") << QStringLiteral("Gemüsü.");
    QTest::newRow("leer") << QString() << QString();
}

void FensterTest::Fehlertext()
{
    QFETCH(QString, meldung);
    QFETCH(QString, gezeigt);
    // The global Fehlertext is meant, not this test slot of the same name.
    QCOMPARE(::Fehlertext(meldung), gezeigt);
}

// What the error box shows for a text typed into an edit: an ordinary text
// as it is; otherwise isolated by FSI (U+2068) .. PDI (U+2069), control
// characters as the symbols of U+2400 .., and the text's own isolates
// balanced. u"" spells out each character.
void FensterTest::Eingabeanzeige_data()
{
    // edit indexes the same order as in Teilspeicherung: links, rechts, unten, oben, itermax.
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gezeigt");

    const QString gleit = QStringLiteral("' ist kein gültiger Gleitkommawert.");
    const QString ganz = QStringLiteral("' ist kein gültiger Integerwert.");
    // Builds a string of the given length from UTF-16 units, so an embedded NUL is kept.
    const auto s = [](const char16_t* text, qsizetype laenge) {
        return QString(reinterpret_cast<const QChar*>(text), laenge);
    };
    QTest::newRow("gewöhnlich") << 0 << QStringLiteral("1x") << u"'1x"_s + gleit;
    QTest::newRow("Umlaut und Klammer") << 0 << QStringLiteral("(ä)") << u"'(ä)"_s + gleit;
    // The literal is split after \0 so that the 5 is not read as part of an octal escape; the
    // string is '1', NUL, '5'.
    QTest::newRow("NUL") << 0
                         << s(u"1\0"
                              "5",
                              3)
                         << u"'\u20681\u24005\u2069"_s + gleit;
    // itermax is parsed as an integer, so its message ends in the integer text.
    QTest::newRow("NUL in itermax") << 4
                                    << s(u"1\0"
                                         "5",
                                         3)
                                    << u"'\u20681\u24005\u2069"_s + ganz;
    QTest::newRow("RLO") << 0 << u"\u202E-1,5"_s << u"'\u2068\u202E-1,5\u2069"_s + gleit;
    QTest::newRow("LRE PDF") << 2 << u"\u202Aab\u202C"_s
                             << u"'\u2068\u202Aab\u202C\u2069"_s + gleit;
    QTest::newRow("Zeilenumbruch") << 1 << u"1\n5"_s << u"'\u20681\u240A5\u2069"_s + gleit;
    QTest::newRow("Tabulator") << 3 << u"\t1"_s << u"'\u2068\u24091\u2069"_s + gleit;
    QTest::newRow("DEL und NEL") << 0 << u"\u007F\u0085"_s
                                 << u"'\u2068\u2421\u2424\u2069"_s + gleit;
    QTest::newRow("Hebräisch") << 0 << u"\u05D0\u05D1"_s << u"'\u2068\u05D0\u05D1\u2069"_s + gleit;
    // A PDI without an open isolate is dropped.
    QTest::newRow("PDI ohne Anfang")
        << 0 << u"\u2069\u202E1"_s << u"'\u2068\u202E1\u2069"_s + gleit;
    // An RLI left open is closed before the outer PDI, giving two PDIs.
    QTest::newRow("RLI ohne Ende")
        << 0 << u"\u2067ab"_s << u"'\u2068\u2067ab\u2069\u2069"_s + gleit;
}

void FensterTest::Eingabeanzeige()
{
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(QString, gezeigt);
    const std::array<QLineEdit*, 5> edits{
        Element<QLineEdit>("linksEdit"), Element<QLineEdit>("rechtsEdit"),
        Element<QLineEdit>("untenEdit"), Element<QLineEdit>("obenEdit"),
        Element<QLineEdit>("itermaxEdit")};
    edits[static_cast<std::size_t>(edit)]->setText(text);
    // The edit keeps control and direction characters as given, so Start sees them.
    QCOMPARE(edits[static_cast<std::size_t>(edit)]->text(), text);
    const QImage vorher = Bild()->Bitmap().copy();

    Element<Bitknopf>("Start")->click();

    QCOMPARE(meldungen_->fehler, QStringList{gezeigt});
    QVERIFY(Bild()->Bitmap() == vorher);
}

// Every PDI closes an isolate opened before it, and none stays open.
bool IsolierungenAusgeglichen(const QString& text)
{
    int offen = 0;
    for (const QChar z : text) {
        if (z.unicode() >= 0x2066 && z.unicode() <= 0x2068)
            ++offen;
        else if (z.unicode() == 0x2069 && --offen < 0)
            return false;
    }
    return offen == 0;
}

// A long text cut in the middle of an isolate of its own: the isolate around
// it still closes right before the program's words.
void FensterTest::GekuerzteIsolierung()
{
    const QString ende = QStringLiteral("' ist kein gültiger Gleitkommawert.");
    // About 2040 characters: the quote, FSI, RLI, 2000 Hebrew letters, two PDIs and the ending.
    const QString text =
        u"'\u2068\u2067"_s + QString(2000, QChar(0x05D0)) + u"\u2069\u2069"_s + ende;
    QVERIFY(IsolierungenAusgeglichen(text));
    // The limit is 600; the check allows up to 620 for the ellipsis and the isolate marks kept.
    const QString gezeigt = ::GekuerzterText(text, 600);
    QVERIFY(gezeigt.size() <= 620);
    QVERIFY(gezeigt.contains(QStringLiteral("…")));
    // Both PDIs survive the cut, right before the program's own words.
    QVERIFY(gezeigt.endsWith(u"\u2069\u2069"_s + ende));
    QVERIFY(IsolierungenAusgeglichen(gezeigt));
}

void FensterTest::FehlendeAnzeige_data()
{
    QTest::addColumn<QString>("plattform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("fehlt");

    // The rows give the rule: offscreen or vnc in the platform list, or DISPLAY or WAYLAND_DISPLAY
    // set, means a display exists; xcb or wayland alone does not.
    QTest::newRow("nichts gesetzt") << QString() << QString() << QString() << true;
    QTest::newRow("xcb") << u"xcb"_s << QString() << QString() << true;
    QTest::newRow("xcb mit Optionen") << u"xcb:nograb"_s << QString() << QString() << true;
    QTest::newRow("wayland-egl") << u"wayland-egl"_s << QString() << QString() << true;
    QTest::newRow("Liste nur mit Anzeige") << u"wayland;xcb"_s << QString() << QString() << true;
    QTest::newRow("Liste mit offscreen")
        << u"wayland;offscreen"_s << QString() << QString() << false;
    QTest::newRow("offscreen") << u"offscreen"_s << QString() << QString() << false;
    QTest::newRow("vnc") << u"vnc"_s << QString() << QString() << false;
    QTest::newRow("DISPLAY") << QString() << u":0"_s << QString() << false;
    QTest::newRow("WAYLAND_DISPLAY") << u"xcb"_s << QString() << u"wayland-0"_s << false;
}

void FensterTest::FehlendeAnzeige()
{
    QFETCH(QString, plattform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, fehlt);
    const QString meldung = ::FehlendeAnzeige(plattform, display, wayland);
    // An empty message means a display was found.
    QCOMPARE(!meldung.isEmpty(), fehlt);
    if (fehlt) {
        QVERIFY(meldung.startsWith(u"Keine Anzeige gefunden"_s));
        // The message names both environment variables a user can set.
        QVERIFY(meldung.contains(u"DISPLAY"_s));
        QVERIFY(meldung.contains(u"WAYLAND_DISPLAY"_s));
    }
}

void FensterTest::Rechenfehler_data()
{
    QTest::addColumn<QString>("grenze");
    QTest::addColumn<QString>("itermax");
    QTest::addColumn<QString>("meldung");

    // c near 1e4000: the first square, 1e8000, is beyond the extended range
    // (about 1,19e4932).
    QTest::newRow("Überlauf") << QStringLiteral("1e4000") << QStringLiteral("100")
                              << QStringLiteral("Gleitkommaüberlauf.");
    QTest::newRow("itermax 0") << QStringLiteral("1") << QStringLiteral("0")
                               << QStringLiteral("itermax muss mindestens 1 sein.");
}

void FensterTest::Rechenfehler()
{
    QFETCH(QString, grenze);
    QFETCH(QString, itermax);
    QFETCH(QString, meldung);
    // The same value goes into links and unten, so c starts near it in both parts.
    Element<QLineEdit>("linksEdit")->setText(grenze);
    Element<QLineEdit>("untenEdit")->setText(grenze);
    Element<QLineEdit>("itermaxEdit")->setText(itermax);

    Element<Bitknopf>("Start")->click();
    QCOMPARE(meldungen_->fehler, QStringList{meldung});

    // The program goes on: the next drawing works.
    Element<Bitknopf>("AnfangswerteBitBtn")->click();
    QCOMPARE(meldungen_->fehler.size(), 1);
    QCOMPARE(Pixel(300, 300), Rgb(fraktal::clBlack));
}

void FensterTest::GekuerzterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gekuerzt");

    const QString ende = QStringLiteral("' ist kein gültiger Gleitkommawert.");
    QTest::newRow("kurz") << QStringLiteral("'abc") + ende << false;
    // Exactly 600 characters is still unchanged.
    QTest::newRow("an der Grenze") << QString(600, QLatin1Char('9')) << false;
    QTest::newRow("ein Megabyte") << QLatin1Char('\'') + QString(1 << 20, QLatin1Char('9')) + ende
                                  << true;
}

void FensterTest::GekuerzterText()
{
    QFETCH(QString, text);
    QFETCH(bool, gekuerzt);
    const QString gezeigt = ::GekuerzterText(text, 600);
    if (!gekuerzt) {
        QCOMPARE(gezeigt, text);
        return;
    }
    // Up to 10 characters above the limit are allowed for the ellipsis.
    QVERIFY(gezeigt.size() <= 610);
    // The cut keeps at least the first 500 and the last 50 characters.
    QVERIFY(gezeigt.startsWith(text.left(500)));
    QVERIFY(gezeigt.endsWith(text.right(50)));
    QVERIFY(gezeigt.contains(QStringLiteral("…")));
}

void FensterTest::ZeichneMit(const std::function<bool()>& schritt)
{
    QTimer takt;
    QElapsedTimer uhr;
    bool fertig = false;
    bool haengt = false;
    connect(&takt, &QTimer::timeout, this, [&] {
        // Ticks outside a drawing, before Start or after its end, do nothing.
        if (!fenster_->Zeichnet())
            return;
        // Once schritt returns true it is not called again; the two-minute check still runs.
        if (!fertig)
            fertig = schritt();
        // 120000 ms; Esc is sent once and the failure is reported after Start returns.
        if (uhr.elapsed() > 120'000 && !haengt) {
            haengt = true;
            QTest::keyClick(Element<QLineEdit>("linksEdit"), Qt::Key_Escape);
        }
    });
    uhr.start();
    takt.start(5);
    // The click returns when the drawing ends; the timer runs meanwhile because the drawing
    // processes events.
    Element<Bitknopf>("Start")->click();
    takt.stop();
    QVERIFY2(!haengt, "Die Zeichnung hörte nicht auf.");
}

void FensterTest::ZeichneSchwarz()
{
    // With itermax 1 the picture comes out all black, as KurzeZeichnung checks for every row; here
    // only row 0 is checked.
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("1"));
    Element<Bitknopf>("Start")->click();
    QVERIFY(ZeileSchwarz(Bild()->Bitmap(), 0));
}

// The seahorse valley at itermax 800 takes about a second here: the timer
// fires during it, the rows grow from the bottom, the end is the plain
// loop's picture.
void FensterTest::LangeZeichnung()
{
    Zeige();
    ZeichneSchwarz();
    SetzeGrenzen("0,73", "0,77", "0,085", "0,115");
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("800"));
    int takte = 0;
    bool teilweise = false;
    QElapsedTimer uhr;
    uhr.start();
    ZeichneMit([&] {
        ++takte;
        const QImage& bild = Bild()->Bitmap();
        // A coloured bottom row with a still black top row shows that the rows are growing from
        // the bottom.
        if (!ZeileSchwarz(bild, bild.height() - 1) && ZeileSchwarz(bild, 0))
            teilweise = true;
        return false;
    });
    const qint64 dauer = uhr.elapsed();
    QVERIFY(meldungen_->fehler.isEmpty());
    QVERIFY(!fenster_->Zeichnet());
    QVERIFY(takte > 0);

    const QImage& bild = Bild()->Bitmap();
    // zeilen equal to the height keeps every row, so this is the plain loop's full picture.
    const QImage soll = Referenzunterteil(fenster_->Einstellungen(), fraktal::Funktionstyp::Grad2,
                                          bild.width(), bild.height(), bild.height());
    QVERIFY(bild.convertToFormat(QImage::Format_RGB32) == soll);
    // Skipped only if no partial state was seen and the drawing took under a second.
    if (!teilweise && dauer < 1000)
        QSKIP("Die Zeichnung war zu schnell, um Zeilen wachsen zu sehen.");
    QVERIFY(teilweise);
}

// Well within the quarter second: a paint during the drawing shows the old
// picture or the whole new one, never a part.
void FensterTest::KurzeZeichnung()
{
    Zeige();
    // A deep copy, since the bitmap object is overwritten in place.
    const QImage vorher = Bild()->Bitmap().copy();
    Malprotokoll protokoll(*fenster_, *Bild());
    Bild()->installEventFilter(&protokoll);
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("1"));
    QElapsedTimer uhr;
    uhr.start();
    ZeichneMit([&] {
        // repaint paints at once, so the filter sees the bitmap as it is at that tick.
        Bild()->repaint();
        return false;
    });
    const qint64 dauer = uhr.elapsed();
    // Removed before protokoll leaves scope, since the filter holds references.
    Bild()->removeEventFilter(&protokoll);
    const QImage& nachher = Bild()->Bitmap();
    // itermax 1 leaves no coloured row.
    QCOMPARE(FarbigeZeilenUnten(nachher), 0);
    bool teilweise = false;
    // Any recorded picture that is neither the old nor the new one is partial.
    for (const QImage& bild : protokoll.bilder)
        teilweise = teilweise || (bild != vorher && bild != nachher);
    // Under ThreadSanitizer even this drawing may outlast the quarter second.
    if (teilweise && dauer >= 250)
        QSKIP("Die Zeichnung war hier nicht kurz.");
    QVERIFY(!teilweise);
}

void FensterTest::Abbrechen_data()
{
    QTest::addColumn<bool>("mitKnopf");
    // mitKnopf cancels with the progress dialog's button, otherwise with Esc in an edit.
    QTest::newRow("Knopf Abbrechen") << true;
    QTest::newRow("Esc") << false;
}

// Rows of cIm = 2 - 2 (600 - y): all but the top two lie far from the set
// and escape at once. Row 1 is the real axis, starting at c = -1/4 - 1e-18
// just beyond the cusp, where z^2 - c creeps past the fixed point 1/2 for
// about pi / sqrt(1e-18) > itermax steps: seconds for that point alone.
static void SetzeLangeAnsicht(
    const std::function<void(const char*, const char*, const char*, const char*)>& setze)
{
    // The offset 1e-18 from -1/4 is below a double's spacing near 0,25 (about 5,6e-17); it
    // survives only because the settings hold long double bounds.
    setze("-0,250000000000000001", "3,75", "-1198", "2");
}

// Stopped once rows show (with the button, once the dialog is there): the
// rows drawn stay, the rest keeps the old picture, the input meanwhile is
// dropped, no error box, the settings are those of this Start.
void FensterTest::Abbrechen()
{
    QFETCH(bool, mitKnopf);
    Zeige();
    // Black first, so the rows drawn before the cancel can be told from the rest.
    ZeichneSchwarz();
    SetzeLangeAnsicht([this](auto... t) { SetzeGrenzen(t...); });
    // itermax 2000000000 makes the point near the cusp take far longer than the test will wait.
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("2000000000"));
    bool gezeigt = false;
    ZeichneMit([&] {
        // Nothing is done until at least one row shows colour.
        if (FarbigeZeilenUnten(Bild()->Bitmap()) == 0)
            return false;
        auto* dialog = fenster_->findChild<QProgressDialog*>();
        // With the button, also wait until the progress dialog is visible.
        if (mitKnopf && (dialog == nullptr || !dialog->isVisible()))
            return false;
        gezeigt = dialog != nullptr && dialog->isVisible();
        // A click on Info during the drawing is held; after a cancel it must be dropped, as the
        // empty help list shows.
        QTest::mouseClick(Element<Bitknopf>("InfoBitBtn"), Qt::LeftButton);
        if (mitKnopf)
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        else
            QTest::keyClick(Element<QLineEdit>("obenEdit"), Qt::Key_Escape);
        return true;
    });
    QVERIFY(!fenster_->Zeichnet());
    QVERIFY(fenster_->isVisible());
    // Gives any held input time to run before the lists are checked.
    QTest::qWait(200);
    QVERIFY(meldungen_->fehler.isEmpty());
    QVERIFY(meldungen_->hilfen.isEmpty());
    // Settings are those of this Start, even though it was cancelled.
    QCOMPARE(fenster_->Einstellungen().itermax, 2000000000);
    QCOMPARE(fenster_->Einstellungen().unten, -1198.0L);
    if (mitKnopf)
        QVERIFY(gezeigt);
    const auto* dialog = fenster_->findChild<QProgressDialog*>();
    QVERIFY(dialog == nullptr || !dialog->isVisible());

    const QImage bild = Bild()->Bitmap().convertToFormat(QImage::Format_RGB32);
    const int zeilen = FarbigeZeilenUnten(bild);
    QVERIFY(zeilen > 0);
    QVERIFY(zeilen < bild.height());
    // Every row above the drawn ones keeps the black of ZeichneSchwarz.
    for (int y = 0; y < bild.height() - zeilen; ++y)
        QVERIFY(ZeileSchwarz(bild, y));
    // The reference keeps exactly as many bottom rows as the window drew.
    const QImage soll = Referenzunterteil(fenster_->Einstellungen(), fraktal::Funktionstyp::Grad2,
                                          bild.width(), bild.height(), zeilen);
    QVERIFY(bild == soll);
}

void FensterTest::BeendenWaehrendZeichnung_data()
{
    QTest::addColumn<bool>("mitBeenden");
    QTest::newRow("Beenden") << true;
    QTest::newRow("Schließknopf") << false;
}

// On a drawing of hours: Beenden or the close button end it and close the
// window, which ends the program; nothing held runs first.
void FensterTest::BeendenWaehrendZeichnung()
{
    QFETCH(bool, mitBeenden);
    Zeige();
    SetzeLangeAnsicht([this](auto... t) { SetzeGrenzen(t...); });
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("2000000000"));
    ZeichneMit([&] {
        // The Info2 click is held; closing must drop it, so no help text appears.
        QTest::mouseClick(Element<Bitknopf>("Info2BitBtn"), Qt::LeftButton);
        if (mitBeenden)
            QTest::mouseClick(Element<Bitknopf>("Beenden"), Qt::LeftButton);
        else
            fenster_->close();
        return true;
    });
    QVERIFY(!fenster_->Zeichnet());
    QVERIFY(!fenster_->isVisible());
    // Held input would have run within this wait.
    QTest::qWait(100);
    QVERIFY(meldungen_->hilfen.isEmpty());
    QVERIFY(meldungen_->fehler.isEmpty());
}

// Clicks and keys during a drawing wait for its end and then run in the
// order they came; none runs before.
void FensterTest::GehalteneEingabe()
{
    Zeige();
    SetzeGrenzen("0,73", "0,77", "0,085", "0,115");
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("800"));
    bool eingegeben = false;
    bool zuFrueh = false;
    ZeichneMit([&] {
        // The input is sent once, on the first tick of the drawing.
        if (!eingegeben) {
            QTest::mouseClick(Element<Bitknopf>("Info2BitBtn"), Qt::LeftButton);
            QTest::keyClick(Element<QLineEdit>("Bereich1Edit"), Qt::Key_Up);
            QTest::mouseClick(Element<Bitknopf>("InfoBitBtn"), Qt::LeftButton);
            eingegeben = true;
        }
        // Any help text or Bereich1 change seen while drawing means held input ran too early.
        zuFrueh = zuFrueh || !meldungen_->hilfen.isEmpty()
            || fenster_->Einstellungen().farben.Bereich1 != 20;
        return false;
    });
    QVERIFY(eingegeben);
    QVERIFY(!zuFrueh);
    // After the drawing the held clicks run in order: Info2, then Info1.
    QTRY_COMPARE(meldungen_->hilfen, (QStringList{Hilfetext2(), Hilfetext1()}));
    // The held Up key stepped Bereich1 from 20 to 21.
    QCOMPARE(Element<QLineEdit>("Bereich1Edit")->text(), QStringLiteral("21"));
    QCOMPARE(fenster_->Einstellungen().farben.Bereich1, 21);
    QVERIFY(meldungen_->fehler.isEmpty());
}

void FensterTest::Fensterlage_data()
{
    QTest::addColumn<QRect>("verfuegbar");
    QTest::addColumn<QPoint>("lage");

    // Columns: the screen's available rectangle and the expected top-left corner of the window.
    QTest::newRow("großer Bildschirm") << QRect(0, 0, 1920, 1080) << QPoint(272, 218);
    QTest::newRow("genau passend") << QRect(0, 0, 1393, 878) << QPoint(272, 218);
    QTest::newRow("Laptop 1366x768") << QRect(0, 0, 1366, 768) << QPoint(245, 108);
    QTest::newRow("Laptop mit Leiste oben") << QRect(0, 32, 1366, 736) << QPoint(245, 108);
    QTest::newRow("200 % auf 1920x1080") << QRect(0, 0, 960, 540) << QPoint(0, 0);
    QTest::newRow("zu schmal, Leiste links") << QRect(48, 0, 1000, 900) << QPoint(48, 218);
    // The rows follow a clamp: x = max(left, min(272, right - 1121)), likewise for y with 218 and
    // 660; here min(272, 3200 - 1121) = 272, raised to the left edge 1920.
    QTest::newRow("zweiter Bildschirm rechts") << QRect(1920, 0, 1280, 1024) << QPoint(1920, 218);
}

// The outer size 1121 x 660 at 272, 218 where it fits.
void FensterTest::Fensterlage()
{
    QFETCH(QRect, verfuegbar);
    QFETCH(QPoint, lage);
    // Laptop row: min(272, 1366 - 1121) = 245 and min(218, 768 - 660) = 108; at 960 x 540 both
    // come out negative and are raised to 0.
    QCOMPARE(::Fensterlage(QPoint(272, 218), QSize(1121, 660), verfuegbar), lage);
}

// Creates the application object and runs every private slot, with init and cleanup around each
// one.
QTEST_MAIN(FensterTest)

#include "FensterTest.moc"
