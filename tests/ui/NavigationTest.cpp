// Moving the view without the presses: wheel notches about the pointer,
// dragging with the middle button and the shortcuts, each with its bounds
// by hand (or MPFR for a deep view), its preview before the first exact
// row, and the history a series of notches leaves.

#include "Navigation.h"
#include "Ansichtsverwaltung.h"
#include "Anwendung.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Meldungen.h"
#include "Unit1.h"

#include "fraktal/Tiefzahl.h"
#include "fraktal/Zahltext.h"
#include "pruef/Tieforakel.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <mpfr.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class Meldungsprotokoll final : public Meldungen {
public:
    void ZeigeHilfe(const QString&) override { }
    void ZeigeFehler(const QString& text) override { fehler.append(text); }
    QStringList fehler;
};

// "-1,5" under a comma locale, "-1.5" under a point locale.
QString Dezimal(const char* mitKomma)
{
    return QString::fromUtf8(mitKomma).replace(QLatin1Char(','), QLocale::system().decimalPoint());
}

// Records the picture at each paint of the control.
class Malprotokoll final : public QObject {
public:
    explicit Malprotokoll(Bildfeld& bild) : bild_(bild) { bild_.installEventFilter(this); }
    ~Malprotokoll() override { bild_.removeEventFilter(this); }
    QList<QImage> bilder;

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint)
            bilder.append(bild_.Bitmap().convertToFormat(QImage::Format_RGB32));
        return false;
    }

private:
    Bildfeld& bild_;
};

struct Grenzen4 {
    QString links;
    QString rechts;
    QString unten;
    QString oben;
};

} // namespace

Q_DECLARE_METATYPE(Grenzen4)

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RichteSchriftersatzEin(); }
    void init();
    void cleanup();

    void Rad_data();
    void Rad();
    void VorschauVorDerErstenZeile_data();
    void VorschauVorDerErstenZeile();
    void Serie_data();
    void Serie();
    void BrichtLaufendeZeichnungAb();
    void UeberlaufAendertNichts();
    void Ziehen_data();
    void Ziehen();
    void Tasten_data();
    void Tasten();
    void Tief_data();
    void Tief();

private:
    template <typename T>
    T* Element(const char* name) const;
    Bildfeld* Bild() const { return Element<Bildfeld>("Bild"); }
    Grenzen4 Edits() const;
    void Zeige();
    void WarteBisFrei() const;
    // A wheel event over the picture's logical point (x, y), sent (the
    // call returns after its drawing) or posted.
    void Rad(QPoint stelle, int winkel, Qt::KeyboardModifiers tasten = {}, bool posten = false);
    void Ziehe(QPoint von, QPoint bis);
    std::size_t Eintraege() const { return ansichten_->Ansichtsverlauf().Anzahl(); }

    Meldungsprotokoll* meldungen_ = nullptr;
    Ansichtsverwaltung* ansichten_ = nullptr;
    std::unique_ptr<TGrafik_Test> fenster_;
};

void NavigationTest::init()
{
    auto protokoll = std::make_unique<Meldungsprotokoll>();
    meldungen_ = protokoll.get();
    fenster_ = std::make_unique<TGrafik_Test>(
        std::move(protokoll), [this](TGrafik_Test& f) { ansichten_ = new Ansichtsverwaltung(f); });
}

void NavigationTest::cleanup()
{
    ansichten_ = nullptr;
    fenster_.reset();
    meldungen_ = nullptr;
}

template <typename T>
T* NavigationTest::Element(const char* name) const
{
    auto* element = fenster_->findChild<T*>(QString::fromLatin1(name));
    if (element == nullptr)
        qFatal("Das Fenster hat kein %s namens %s.", T::staticMetaObject.className(), name);
    return element;
}

Grenzen4 NavigationTest::Edits() const
{
    return {Element<QLineEdit>("linksEdit")->text(), Element<QLineEdit>("rechtsEdit")->text(),
            Element<QLineEdit>("untenEdit")->text(), Element<QLineEdit>("obenEdit")->text()};
}

void NavigationTest::Zeige()
{
    fenster_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster_.get()));
}

void NavigationTest::WarteBisFrei() const
{
    QCoreApplication::processEvents();
    QTRY_VERIFY_WITH_TIMEOUT(!fenster_->Beschaeftigt(), 60000);
    QCoreApplication::processEvents();
}

void NavigationTest::Rad(QPoint stelle, int winkel, Qt::KeyboardModifiers tasten, bool posten)
{
    const QPointF p(stelle);
    auto rad = std::make_unique<QWheelEvent>(p, QPointF(Bild()->mapToGlobal(stelle)), QPoint(),
                                             QPoint(0, winkel), Qt::NoButton, tasten,
                                             Qt::NoScrollPhase, false);
    if (posten)
        QCoreApplication::postEvent(Bild(), rad.release());
    else
        QCoreApplication::sendEvent(Bild(), rad.get());
}

void NavigationTest::Ziehe(QPoint von, QPoint bis)
{
    QTest::mousePress(Bild(), Qt::MiddleButton, {}, von);
    QTest::mouseMove(Bild(), (von + bis) / 2);
    QTest::mouseMove(Bild(), bis);
    QTest::mouseRelease(Bild(), Qt::MiddleButton, {}, bis);
}

// Default view -1,5 .. 2,5 x -1,5 .. 1,5, 800 x 600, spacing 0,005. A notch
// in by 2 about (X, Y) keeps the point there: the new frame runs from
// (X / 2, Y / 2) to (X / 2 + 400, Y / 2 + 300), so links = X / 2 * 0,005 -
// 1,5 and oben = 1,5 - Y / 2 * 0,005; out by 2 from (-X, -Y) to (1600 - X,
// 1200 - Y). With Strg by s = 2^(-1/4) = 0,840896415253714543 about the
// centre: links = 0,5 - 2 s, rechts = 0,5 + 2 s, oben = -unten = 1,5 s.
void NavigationTest::Rad_data()
{
    QTest::addColumn<QList<int>>("winkel");
    QTest::addColumn<bool>("strg");
    QTest::addColumn<QPoint>("stelle");
    QTest::addColumn<Grenzen4>("erwartet");

    QTest::newRow("Raste hinein in der Mitte")
        << QList<int>{120} << false << QPoint(400, 300)
        << Grenzen4{Dezimal("-0,5"), Dezimal("1,5"), Dezimal("-0,75"), Dezimal("0,75")};
    QTest::newRow("Raste hinein oben links")
        << QList<int>{120} << false << QPoint(200, 150)
        << Grenzen4{"-1", "1", Dezimal("-0,375"), Dezimal("1,125")};
    QTest::newRow("Raste heraus oben links")
        << QList<int>{-120} << false << QPoint(200, 150)
        << Grenzen4{Dezimal("-2,5"), Dezimal("5,5"), Dezimal("-3,75"), Dezimal("2,25")};
    QTest::newRow("zwei Rasten in einem Ereignis")
        << QList<int>{240} << false << QPoint(400, 300)
        << Grenzen4{"0", "1", Dezimal("-0,375"), Dezimal("0,375")};
    QTest::newRow("Touchpad: zwei halbe Rasten")
        << QList<int>{60, 60} << false << QPoint(400, 300)
        << Grenzen4{Dezimal("-0,5"), Dezimal("1,5"), Dezimal("-0,75"), Dezimal("0,75")};
    QTest::newRow("Touchpad: eine halbe Raste tut nichts")
        << QList<int>{60} << false << QPoint(400, 300)
        << Grenzen4{Dezimal("-1,5"), Dezimal("2,5"), Dezimal("-1,5"), Dezimal("1,5")};
    QTest::newRow("Strg: feine Raste in der Mitte")
        << QList<int>{120} << true << QPoint(400, 300)
        << Grenzen4{Dezimal("-1,18179283050743"), Dezimal("2,18179283050743"),
                    Dezimal("-1,26134462288057"), Dezimal("1,26134462288057")};
}

void NavigationTest::Rad()
{
    QFETCH(QList<int>, winkel);
    QFETCH(bool, strg);
    QFETCH(QPoint, stelle);
    QFETCH(Grenzen4, erwartet);
    const bool bewegt = erwartet.links != Dezimal("-1,5");
    const QImage vorher = Bild()->Bitmap().copy();
    for (const int w : winkel)
        Rad(stelle, w, strg ? Qt::ControlModifier : Qt::NoModifier);
    WarteBisFrei();
    QVERIFY(meldungen_->fehler.isEmpty());
    const Grenzen4 e = Edits();
    QCOMPARE(e.links, erwartet.links);
    QCOMPARE(e.rechts, erwartet.rechts);
    QCOMPARE(e.unten, erwartet.unten);
    QCOMPARE(e.oben, erwartet.oben);
    // Drawn as by Start: the settings hold the texts, the history the view.
    const std::string trenner = fenster_->Dezimaltrenner();
    const auto zahl = [&](const QString& t) {
        return fraktal::TextZuZahl(t.toStdString(), trenner);
    };
    QCOMPARE(fenster_->Einstellungen().links, zahl(erwartet.links));
    QCOMPARE(fenster_->Einstellungen().oben, zahl(erwartet.oben));
    QCOMPARE(Eintraege(), bewegt ? std::size_t{2} : std::size_t{1});
    QCOMPARE(Bild()->Bitmap() != vorher, bewegt);
}

void NavigationTest::VorschauVorDerErstenZeile_data()
{
    QTest::addColumn<bool>("ziehen");
    QTest::newRow("Raste hinein") << false;
    QTest::newRow("Ziehen mit der mittleren Taste") << true;
}

// itermax 1000 takes a while. The first paint after the notch (or the
// release) is the old picture moved: for the notch about (400, 300) new
// pixel (i, j) shows old (200 + i / 2, 150 + j / 2) (the centre of i,
// (i + 1/2) / 2 + 200, rounded down); a drag by (40, -30) shows old
// (i - 40, j + 30), white where that is outside. The exact picture follows.
void NavigationTest::VorschauVorDerErstenZeile()
{
    QFETCH(bool, ziehen);
    Zeige();
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("1000"));
    Element<Bitknopf>("Start")->click();
    const QImage alt = Bild()->Bitmap().convertToFormat(QImage::Format_RGB32);
    const int W = alt.width();
    const int H = alt.height();
    if (W != 800)
        QSKIP("Die Vorschau wird hier in Pixeln bei Maßstab 1 nachgerechnet.");
    QImage erwartet(alt.size(), QImage::Format_RGB32);
    for (int j = 0; j < H; ++j) {
        for (int i = 0; i < W; ++i) {
            const QPoint q = ziehen ? QPoint(i - 40, j + 30) : QPoint(200 + i / 2, 150 + j / 2);
            erwartet.setPixel(i, j, alt.rect().contains(q) ? alt.pixel(q) : qRgb(255, 255, 255));
        }
    }
    QList<QImage> bilder;
    if (ziehen) {
        QTest::mousePress(Bild(), Qt::MiddleButton, {}, QPoint(300, 300));
        QTest::mouseMove(Bild(), QPoint(340, 270));
        const Malprotokoll protokoll(*Bild());
        QTest::mouseRelease(Bild(), Qt::MiddleButton, {}, QPoint(340, 270));
        WarteBisFrei();
        bilder = protokoll.bilder;
    } else {
        const Malprotokoll protokoll(*Bild());
        Rad(QPoint(400, 300), 120);
        WarteBisFrei();
        bilder = protokoll.bilder;
    }
    QVERIFY(meldungen_->fehler.isEmpty());
    QVERIFY(bilder.size() >= 2);
    QVERIFY(bilder.front() == erwartet);
    const QImage fertig = Bild()->Bitmap().convertToFormat(QImage::Format_RGB32);
    QVERIFY(fertig != erwartet);
    QVERIFY(bilder.back() == fertig);
}

void NavigationTest::Serie_data()
{
    QTest::addColumn<bool>("posten");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("eintraege");
    QTest::newRow("gepostet, jede Raste bricht die vorige Zeichnung ab") << true << 0 << 2;
    QTest::newRow("nacheinander, jede Zeichnung fertig") << false << 0 << 2;
    QTest::newRow("mit Pausen, drei Einträge") << false << Navigation::Serienpause + 300 << 4;
}

// Three notches in about the centre: -1,5 .. 2,5 becomes -0,5 .. 1,5, then
// 0 .. 1, then 0,25 .. 0,75; oben 0,75, 0,375, 0,1875.
void NavigationTest::Serie()
{
    QFETCH(bool, posten);
    QFETCH(int, pause);
    QFETCH(int, eintraege);
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && pause > 0)
            QTest::qWait(pause);
        Rad(QPoint(400, 300), 120, {}, posten);
    }
    WarteBisFrei();
    QVERIFY(meldungen_->fehler.isEmpty());
    const Grenzen4 e = Edits();
    QCOMPARE(e.links, Dezimal("0,25"));
    QCOMPARE(e.rechts, Dezimal("0,75"));
    QCOMPARE(e.unten, Dezimal("-0,1875"));
    QCOMPARE(e.oben, Dezimal("0,1875"));
    QCOMPARE(fenster_->Einstellungen().links, 0.25L);
    const Verlauf& verlauf = ansichten_->Ansichtsverlauf();
    QCOMPARE(verlauf.Anzahl(), static_cast<std::size_t>(eintraege));
    QCOMPARE(verlauf.Position(), verlauf.Anzahl() - 1);
    QCOMPARE(verlauf.Eintrag(0).links, std::string("-1.5"));
    QCOMPARE(verlauf.Eintrag(verlauf.Position()).links, std::string("0.25"));
    QCOMPARE(verlauf.Eintrag(verlauf.Position()).oben, std::string("0.1875"));
}

// Rows of cIm = 2 - 2 (600 - y) far from the set but row 1, which starts
// at c = -1/4 - 1e-18 beyond the cusp: hours at itermax 2e9. A notch in
// about the centre during it (links = 200 * 4 / 800 - 0,25 = 0,75, oben =
// 2 - 150 * 2 = -298) stops it and draws a view far from the set at once.
void NavigationTest::BrichtLaufendeZeichnungAb()
{
    Zeige();
    Element<QLineEdit>("linksEdit")->setText(Dezimal("-0,250000000000000001"));
    Element<QLineEdit>("rechtsEdit")->setText(Dezimal("3,75"));
    Element<QLineEdit>("untenEdit")->setText(QStringLiteral("-1198"));
    Element<QLineEdit>("obenEdit")->setText(QStringLiteral("2"));
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("2000000000"));
    bool raste = false;
    QTimer raster;
    raster.setSingleShot(true);
    connect(&raster, &QTimer::timeout, this, [&] {
        raste = fenster_->Zeichnet();
        Rad(QPoint(400, 300), 120);
    });
    raster.start(300);
    // Should the notch not stop it, Esc does, and the test fails.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    connect(&notbremse, &QTimer::timeout, this,
            [this] { QTest::keyClick(Element<QLineEdit>("obenEdit"), Qt::Key_Escape); });
    notbremse.start(30000);
    QElapsedTimer uhr;
    uhr.start();
    Element<Bitknopf>("Start")->click();
    WarteBisFrei();
    QVERIFY(raste);
    QVERIFY(uhr.elapsed() < 30000);
    QVERIFY(meldungen_->fehler.isEmpty());
    QCOMPARE(Element<QLineEdit>("linksEdit")->text(), Dezimal("0,75"));
    QCOMPARE(Element<QLineEdit>("obenEdit")->text(), QStringLiteral("-298"));
    QCOMPARE(fenster_->Einstellungen().links, 0.75L);
    QCOMPARE(fenster_->Einstellungen().oben, -298.0L);
    // The stopped drawing left no entry.
    QCOMPARE(Eintraege(), std::size_t{2});
    QCOMPARE(ansichten_->Ansichtsverlauf().Eintrag(1).links, std::string("0.75"));
}

// Out by 2 about (400, 300) from -4e4931 .. 4e4931: 400 * 8e4931 overflows
// the extended range. The error box says so; edits, settings, picture and
// history stay.
void NavigationTest::UeberlaufAendertNichts()
{
    Element<QLineEdit>("linksEdit")->setText(QStringLiteral("-4e4931"));
    Element<QLineEdit>("rechtsEdit")->setText(QStringLiteral("4e4931"));
    Element<Bitknopf>("Start")->click();
    meldungen_->fehler.clear();
    const Grenzen4 vorher = Edits();
    const long double links = fenster_->Einstellungen().links;
    const QImage bild = Bild()->Bitmap().copy();
    const std::size_t eintraege = Eintraege();
    Rad(QPoint(400, 300), -120);
    WarteBisFrei();
    QCOMPARE(meldungen_->fehler, QStringList{QStringLiteral("Gleitkommaüberlauf.")});
    QCOMPARE(Edits().links, vorher.links);
    QCOMPARE(Edits().rechts, vorher.rechts);
    QCOMPARE(Edits().oben, vorher.oben);
    QCOMPARE(fenster_->Einstellungen().links, links);
    QVERIFY(Bild()->Bitmap() == bild);
    QCOMPARE(Eintraege(), eintraege);
}

// A drag by (dx, dy) pixels moves the view by -dx spacings of 0,005 to the
// right and dy spacings up: links = -1,5 - 0,005 dx, oben = 1,5 + 0,005 dy.
void NavigationTest::Ziehen_data()
{
    QTest::addColumn<QPoint>("weg");
    QTest::addColumn<Grenzen4>("erwartet");
    QTest::newRow("40 nach rechts")
        << QPoint(40, 0)
        << Grenzen4{Dezimal("-1,7"), Dezimal("2,3"), Dezimal("-1,5"), Dezimal("1,5")};
    QTest::newRow("30 nach oben") << QPoint(
        0, -30) << Grenzen4{Dezimal("-1,5"), Dezimal("2,5"), Dezimal("-1,65"), Dezimal("1,35")};
    QTest::newRow("schräg 25 nach links, 20 nach unten")
        << QPoint(-25, 20)
        << Grenzen4{Dezimal("-1,375"), Dezimal("2,625"), Dezimal("-1,4"), Dezimal("1,6")};
    QTest::newRow("nicht bewegt") << QPoint(
        0, 0) << Grenzen4{Dezimal("-1,5"), Dezimal("2,5"), Dezimal("-1,5"), Dezimal("1,5")};
}

void NavigationTest::Ziehen()
{
    QFETCH(QPoint, weg);
    QFETCH(Grenzen4, erwartet);
    Zeige();
    const QImage vorher = Bild()->Bitmap().copy();
    const QPoint von(300, 200);
    Ziehe(von, von + weg);
    WarteBisFrei();
    QVERIFY(meldungen_->fehler.isEmpty());
    const Grenzen4 e = Edits();
    QCOMPARE(e.links, erwartet.links);
    QCOMPARE(e.rechts, erwartet.rechts);
    QCOMPARE(e.unten, erwartet.unten);
    QCOMPARE(e.oben, erwartet.oben);
    // The presses' corners stay; a still drag draws nothing.
    QCOMPARE(fenster_->Einstellungen().x1, 0);
    QCOMPARE(Eintraege(), weg.isNull() ? std::size_t{1} : std::size_t{2});
    QCOMPARE(Bild()->Bitmap() == vorher, weg.isNull());
}

// With the focus on Start the shortcuts zoom about the centre (out by 2:
// -3,5 .. 4,5 x -3 .. 3) and shift by 100 and 75 pixels; in an edit
// Strg+arrows keep their meaning (words, the up-down's step), Strg+Plus
// zooms there too.
void NavigationTest::Tasten_data()
{
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<int>("taste");
    QTest::addColumn<Grenzen4>("erwartet");
    QTest::addColumn<QString>("bereich1");
    const Grenzen4 start{Dezimal("-1,5"), Dezimal("2,5"), Dezimal("-1,5"), Dezimal("1,5")};
    QTest::newRow("Strg+Plus") << "Start" << int(Qt::Key_Plus)
                               << Grenzen4{Dezimal("-0,5"), Dezimal("1,5"), Dezimal("-0,75"),
                                           Dezimal("0,75")}
                               << "20";
    QTest::newRow("Strg+Minus") << "Start" << int(Qt::Key_Minus)
                                << Grenzen4{Dezimal("-3,5"), Dezimal("4,5"), "-3", "3"} << "20";
    QTest::newRow("Strg+Links") << "Start" << int(Qt::Key_Left)
                                << Grenzen4{"-2", "2", Dezimal("-1,5"), Dezimal("1,5")} << "20";
    QTest::newRow("Strg+Rechts") << "Grad3Box" << int(Qt::Key_Right)
                                 << Grenzen4{"-1", "3", Dezimal("-1,5"), Dezimal("1,5")} << "20";
    QTest::newRow("Strg+Oben") << "ColorBox1" << int(Qt::Key_Up)
                               << Grenzen4{Dezimal("-1,5"), Dezimal("2,5"), Dezimal("-1,125"),
                                           Dezimal("1,875")}
                               << "20";
    QTest::newRow("Strg+Unten") << "Start" << int(Qt::Key_Down)
                                << Grenzen4{Dezimal("-1,5"), Dezimal("2,5"), Dezimal("-1,875"),
                                            Dezimal("1,125")}
                                << "20";
    QTest::newRow("Strg+Links im Edit springt um ein Wort")
        << "rechtsEdit" << int(Qt::Key_Left) << start << "20";
    QTest::newRow("Strg+Oben im Edit des Auf-Ab schaltet weiter")
        << "Bereich1Edit" << int(Qt::Key_Up) << start << "21";
    QTest::newRow("Strg+Plus im Edit")
        << "Bereich1Edit" << int(Qt::Key_Plus)
        << Grenzen4{Dezimal("-0,5"), Dezimal("1,5"), Dezimal("-0,75"), Dezimal("0,75")} << "20";
}

void NavigationTest::Tasten()
{
    QFETCH(QString, fokus);
    QFETCH(int, taste);
    QFETCH(Grenzen4, erwartet);
    QFETCH(QString, bereich1);
    Zeige();
    fenster_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster_.get()));
    auto* ziel = fenster_->findChild<QWidget*>(fokus);
    QVERIFY(ziel != nullptr);
    ziel->setFocus();
    auto* edit = qobject_cast<QLineEdit*>(ziel);
    if (edit != nullptr)
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
    QTest::keyClick(ziel, static_cast<Qt::Key>(taste), Qt::ControlModifier);
    WarteBisFrei();
    QVERIFY(meldungen_->fehler.isEmpty());
    const Grenzen4 e = Edits();
    QCOMPARE(e.links, erwartet.links);
    QCOMPARE(e.rechts, erwartet.rechts);
    QCOMPARE(e.unten, erwartet.unten);
    QCOMPARE(e.oben, erwartet.oben);
    QCOMPARE(Element<QLineEdit>("Bereich1Edit")->text(), bereich1);
    if (fokus == QLatin1String("rechtsEdit"))
        QVERIFY(edit->cursorPosition() < edit->text().size());
}

void NavigationTest::Tief_data()
{
    QTest::addColumn<int>("breitenexponent");
    QTest::addColumn<int>("winkel");
    QTest::addColumn<bool>("strg");
    QTest::addColumn<QPoint>("stelle");
    // 1e-12 wide: the extended grid draws it, but not the view half as wide.
    QTest::newRow("aus dem Flachen in die Tiefe") << 12 << 120 << false << QPoint(300, 200);
    QTest::newRow("Raste hinein") << 40 << 120 << false << QPoint(300, 200);
    QTest::newRow("Raste heraus") << 40 << -120 << false << QPoint(517, 97);
    QTest::newRow("Strg: feine Raste hinein") << 40 << 120 << true << QPoint(133, 421);
}

// A view 1e-40 (or 1e-12) wide about c = -i: the notch's bounds against MPFR at 2000
// bits, s = 2^(-k/4): links = l + (X - s X) (r - l) / W, rechts = l +
// (X - s X + s W) (r - l) / W, oben = o - (Y - s Y) (o - u) / H, unten = o
// - (Y - s Y + s H) (o - u) / H, each to a thousandth of the new spacing.
void NavigationTest::Tief()
{
    QFETCH(int, breitenexponent);
    QFETCH(int, winkel);
    QFETCH(bool, strg);
    QFETCH(QPoint, stelle);
    using fraktal::Tiefzahl;
    const int W = Bild()->Breite();
    const int H = Bild()->Hoehe();
    const std::string trenner = fenster_->Dezimaltrenner();
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt("0", "-1", breitenexponent);
    const auto edittext = [&](const std::string& t) {
        return QString::fromStdString(t).replace(QLatin1Char('.'), QString::fromStdString(trenner));
    };
    Element<QLineEdit>("linksEdit")->setText(edittext(g.links));
    Element<QLineEdit>("rechtsEdit")->setText(edittext(g.rechts));
    Element<QLineEdit>("untenEdit")->setText(edittext(g.unten));
    Element<QLineEdit>("obenEdit")->setText(edittext(g.oben));
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("300"));
    Element<Bitknopf>("Start")->click();
    QVERIFY(meldungen_->fehler.isEmpty());

    const qreal dpr = Bild()->Pixelverhaeltnis();
    Rad(stelle, winkel, strg ? Qt::ControlModifier : Qt::NoModifier);
    WarteBisFrei();
    QVERIFY(meldungen_->fehler.isEmpty());
    QCOMPARE(Eintraege(), std::size_t{3});

    constexpr long Bits = 2000;
    const Tiefzahl l = Tiefzahl::AusText(g.links, ".", Bits);
    const Tiefzahl r = Tiefzahl::AusText(g.rechts, ".", Bits);
    const Tiefzahl u = Tiefzahl::AusText(g.unten, ".", Bits);
    const Tiefzahl o = Tiefzahl::AusText(g.oben, ".", Bits);
    Tiefzahl s(Bits);
    mpfr_set_si(s.Roh(), -winkel / 120 * (strg ? 1 : 4), MPFR_RNDN);
    mpfr_div_ui(s.Roh(), s.Roh(), 4, MPFR_RNDN);
    mpfr_exp2(s.Roh(), s.Roh(), MPFR_RNDN);
    const auto zahl = [](long n) { return Tiefzahl(static_cast<long double>(n), Bits); };
    const Tiefzahl X = zahl(static_cast<long>(std::floor(stelle.x() * dpr)));
    const Tiefzahl Y = zahl(static_cast<long>(std::floor(stelle.y() * dpr)));
    const Tiefzahl x0 = X - s * X;
    const Tiefzahl y0 = Y - s * Y;
    const Tiefzahl links = l + x0 * (r - l) / static_cast<long>(W);
    const Tiefzahl rechts = l + (x0 + s * zahl(W)) * (r - l) / static_cast<long>(W);
    const Tiefzahl oben = o - y0 * (o - u) / static_cast<long>(H);
    const Tiefzahl unten = o - (y0 + s * zahl(H)) * (o - u) / static_cast<long>(H);
    const Tiefzahl tausendstel = (rechts - links).Betrag() / static_cast<long>(W) / 1000L;
    for (const auto& [name, soll] :
         {std::pair{"linksEdit", &links}, std::pair{"rechtsEdit", &rechts},
          std::pair{"untenEdit", &unten}, std::pair{"obenEdit", &oben}}) {
        const QString text = Element<QLineEdit>(name)->text();
        const Tiefzahl ist = Tiefzahl::AusText(text.toStdString(), trenner, Bits);
        QVERIFY2(!(tausendstel < (ist - *soll).Betrag()), qPrintable(name + (": " + text)));
    }
    // The view drawn is the one in the edits.
    const Tiefzahl gezeichnet =
        Tiefzahl::AusText(ansichten_->Ansichtsverlauf().Eintrag(2).links, ".", Bits);
    QVERIFY(!(tausendstel < (gezeichnet - links).Betrag()));
}

QTEST_MAIN(NavigationTest)
#include "NavigationTest.moc"
