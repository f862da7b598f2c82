/*
 * Qt Test suite that drives the main window TGrafik_Test, built with an Ansichtsverwaltung
 * attached, through its controls. It checks that after a finished drawing, a Start that changed
 * only thresholds or colours recolours the picture without a new counting run, while any other
 * change counts anew. Each test gets a fresh window from init, with a Meldungsprotokoll that
 * records help and error texts in place of boxes. Aendere applies one kind of change before Start
 * is pressed. The expected picture comes from pruef::Relativbild, converted by Sollbild, and is
 * compared pixel for pixel with the Bildfeld bitmap, alongside Zeichenlaeufe and the Gezeichnet
 * signal.
 */
#include "Ansichtsverwaltung.h"
#include "Anwendung.h"
#include "AufAb.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Farbbox.h"
#include "Meldungen.h"
#include "Unit1.h"

#include "fraktal/Farbwert.h"
#include "pruef/Relativbild.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Stands in for the window's message boxes: each help or error text is appended in arrival order,
// so a test can compare the whole list or count entries.
class Meldungsprotokoll final : public Meldungen {
public:
    void ZeigeHilfe(const QString& text) override { hilfen.append(text); }
    void ZeigeFehler(const QString& text) override { fehler.append(text); }

    QStringList hilfen;
    QStringList fehler;
};

// Every comma becomes the system locale's decimal point, so "2,25" turns into "2.25" under a point
// locale, the form the edits parse.
QString Dezimal(const char* mitKomma)
{
    return QString::fromLatin1(mitKomma).replace(QLatin1Char(','),
                                                 QLocale::system().decimalPoint());
}

// The picture the settings ask for (pruef::Relativbild), as the bitmap
// holds it.
QImage Sollbild(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ, int breite,
                int hoehe)
{
    // Relativbild returns the pixels row by row, so (x, y) sits at index y * breite + x; at breite
    // 800, point (3, 2) is index 1603.
    const std::vector<fraktal::Farbwert> pixel = pruef::Relativbild(p, typ, breite, hoehe);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            const fraktal::Farbwert f = pixel[static_cast<std::size_t>(y * breite + x)];
            // Farbwert keeps red in the low byte, green in bits 8..15 and blue in bits 16..23;
            // 0x0000FF therefore becomes qRgb(255, 0, 0).
            bild.setPixel(x, y, qRgb(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF));
        }
    return bild;
}

// What a Start changes before it is pressed again.
enum class Aenderung {
    Nichts,
    Schwelle,
    Farbe,
    Relativ,
    Zurueck,
    Itermax,
    Grenze,
    Typ,
};

} // namespace

// Lets the data columns of NurFaerben_data and QFETCH carry Aenderung values.
Q_DECLARE_METATYPE(Aenderung)

class FarbeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void NurFaerben_data();
    void NurFaerben();
    void FehlerWieBeimZeichnen();
    void AbbruchHinterlaesstKeineAnzahlen();
    void RelativImKontextmenue();
    void AnsichtTraegtDieWahl();

private:
    template <typename T>
    T* Element(const char* name) const;
    // Performs one change through the controls, the way a user would, and presses nothing itself.
    void Aendere(Aenderung aenderung);
    void Start() { Element<Bitknopf>("Start")->click(); }
    QImage Bild() const
    {
        // Converted to RGB32 so that it compares with Sollbild's image in the same format.
        return Element<Bildfeld>("Bild")->Bitmap().convertToFormat(QImage::Format_RGB32);
    }
    QImage Soll() const;
    QAction* Relativ() const;

    // Points at the protocol the window owns once init has moved it in; it is valid only while
    // fenster_ lives.
    Meldungsprotokoll* meldungen_ = nullptr;
    std::unique_ptr<TGrafik_Test> fenster_;
};

void FarbeTest::initTestCase() { RichteSchriftersatzEin(); }

void FarbeTest::init()
{
    auto protokoll = std::make_unique<Meldungsprotokoll>();
    // The raw pointer is taken before the move, because protokoll is empty afterwards.
    meldungen_ = protokoll.get();
    fenster_ = std::make_unique<TGrafik_Test>(std::move(protokoll),
                                              [](TGrafik_Test& f) { new Ansichtsverwaltung(f); });
}

void FarbeTest::cleanup()
{
    // Destroying the window also destroys the protocol, so the pointer is cleared right after.
    fenster_.reset();
    meldungen_ = nullptr;
}

template <typename T>
T* FarbeTest::Element(const char* name) const
{
    // findChild searches all descendants by object name; qFatal ends the whole run, since no later
    // check could work without the control.
    auto* element = fenster_->findChild<T*>(QString::fromLatin1(name));
    if (element == nullptr)
        qFatal("Das Fenster hat kein %s namens %s.", T::staticMetaObject.className(), name);
    return element;
}

QAction* FarbeTest::Relativ() const
{
    // The action is searched under the context menu; findChild yields nullptr if it is absent,
    // which RelativImKontextmenue checks first.
    return Element<QMenu>("Kontextmenue")->findChild<QAction*>(QStringLiteral("SchwellenRelativ"));
}

QImage FarbeTest::Soll() const
{
    const Bildfeld* bild = Element<Bildfeld>("Bild");
    // Only Grad4Box is consulted: with it unticked the expected picture is computed for Grad2.
    fraktal::Funktionstyp typ = fraktal::Funktionstyp::Grad2;
    if (Element<QCheckBox>("Grad4Box")->isChecked())
        typ = fraktal::Funktionstyp::Grad4;
    // Width and height come from the Bildfeld, so the reference has exactly the bitmap's size.
    return Sollbild(fenster_->Einstellungen(), typ, bild->Breite(), bild->Hoehe());
}

void FarbeTest::Aendere(Aenderung aenderung)
{
    switch (aenderung) {
    case Aenderung::Nichts:
        break;
    case Aenderung::Schwelle:
        // Two threshold edits move by one step each, one up and one down, which is still a
        // colour-only change.
        QTest::keyClick(Element<QLineEdit>("Bereich2Edit"), Qt::Key_Up);
        QTest::keyClick(Element<QLineEdit>("HoehenlinienEdit"), Qt::Key_Down);
        break;
    case Aenderung::Farbe:
        Element<Farbbox>("ColorBox2")->setCurrentIndex(12); // clBlue, as the user picks it
        break;
    case Aenderung::Relativ:
        // Triggering the checkable action toggles it, and with it SchwellenRelativ in the
        // settings.
        Relativ()->trigger();
        break;
    case Aenderung::Zurueck:
        // Zurück draws the start view again, Farbe1 now clSilver.
        break;
    case Aenderung::Itermax:
        // One above the start value 100, so the iteration count differs and a new counting run is
        // due.
        Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("101"));
        break;
    case Aenderung::Grenze:
        // Differs from the start bound 2,5, which changes the view.
        Element<QLineEdit>("rechtsEdit")->setText(Dezimal("2,25"));
        break;
    case Aenderung::Typ:
        // Grad4 is ticked and Grad2 cleared, so the single ticked box is Grad4 when Start reads
        // them.
        Element<QCheckBox>("Grad4Box")->setChecked(true);
        Element<QCheckBox>("Grad2Box")->setChecked(false);
        break;
    }
}

void FarbeTest::NurFaerben_data()
{
    QTest::addColumn<Aenderung>("aenderung");
    // gezaehlt says whether the Start must add exactly one counting run.
    QTest::addColumn<bool>("gezaehlt");

    QTest::newRow("nichts geändert") << Aenderung::Nichts << false;
    QTest::newRow("Schwellen per Pfeil") << Aenderung::Schwelle << false;
    QTest::newRow("Farbe aus der Liste") << Aenderung::Farbe << false;
    QTest::newRow("Schwellen relativ") << Aenderung::Relativ << false;
    QTest::newRow("Zurück nach dem Start") << Aenderung::Zurueck << false;
    QTest::newRow("itermax") << Aenderung::Itermax << true;
    QTest::newRow("eine Grenze") << Aenderung::Grenze << true;
    QTest::newRow("Funktionstyp") << Aenderung::Typ << true;
}

// After a finished drawing, a Start that changed only thresholds or
// colours counts nothing and shows the picture a drawing would have drawn;
// any other change counts anew. Both announce the picture once.
void FarbeTest::NurFaerben()
{
    QFETCH(Aenderung, aenderung);
    QFETCH(bool, gezaehlt);
    // Runs and signals are recorded before the change, so that only the Start that follows is
    // measured.
    const std::uint64_t vorher = fenster_->Zeichenlaeufe();
    QSignalSpy angekuendigt(fenster_.get(), &TGrafik_Test::Gezeichnet);
    Aendere(aenderung);
    // The Zurück row presses Zurück in place of Start, since that button draws the start view
    // itself.
    if (aenderung == Aenderung::Zurueck)
        Element<Bitknopf>("AnfangswerteBitBtn")->click();
    else
        Start();
    QVERIFY(meldungen_->fehler.isEmpty());
    // With gezaehlt true the count must be vorher + 1, otherwise it must stay at vorher.
    QCOMPARE(fenster_->Zeichenlaeufe(), vorher + (gezaehlt ? 1 : 0));
    QCOMPARE(angekuendigt.size(), 1);
    QVERIFY(Bild() == Soll());
    // The first argument of the single Gezeichnet emission is an Ansicht whose colours must equal
    // the stored settings.
    QVERIFY(angekuendigt.front().front().value<fraktal::Ansicht>().farben
            == fenster_->Einstellungen().farben);
    if (aenderung == Aenderung::Zurueck)
        QCOMPARE(fenster_->Einstellungen().farben.Farbe1, fraktal::clSilver);
    // For the relative row, the picture must also differ from the one with SchwellenRelativ off,
    // which shows that the flag changed the colouring and not just the stored settings.
    if (aenderung == Aenderung::Relativ)
        QVERIFY(Bild()
                != Sollbild(
                    [&] {
                        fraktal::Zeichenparameter p = fenster_->Einstellungen();
                        p.farben.SchwellenRelativ = false;
                        return p;
                    }(),
                    fraktal::Funktionstyp::Grad2, Bild().width(), Bild().height()));
}

// The same reading, the same error boxes: a text that is no number stops
// Start before anything is coloured, and the counts stay usable; an
// itermax of 0 is a new drawing, refused by the drawing as ever. The
// picture stays each time.
void FarbeTest::FehlerWieBeimZeichnen()
{
    const std::uint64_t vorher = fenster_->Zeichenlaeufe();
    const QImage bild = Bild();
    // The threshold step on its own would only recolour, but the invalid links text below must
    // stop Start first.
    QTest::keyClick(Element<QLineEdit>("Bereich1Edit"), Qt::Key_Up);
    Element<QLineEdit>("linksEdit")->setText(QStringLiteral("abc"));
    Start();
    QCOMPARE(meldungen_->fehler,
             QStringList{QStringLiteral("'abc' ist kein gültiger Gleitkommawert.")});
    // The failed Start leaves the bitmap untouched.
    QVERIFY(Bild() == bild);

    // links goes back to its start value, so the only difference is the threshold: Start recolours
    // and the count stays.
    Element<QLineEdit>("linksEdit")->setText(Dezimal("-1,5"));
    Start();
    QCOMPARE(meldungen_->fehler.size(), 1);
    QCOMPARE(fenster_->Zeichenlaeufe(), vorher);
    const QImage gefaerbt = Bild();
    QVERIFY(gefaerbt == Soll());
    // Bereich1 moved up one step, so the recoloured picture differs from the first.
    QVERIFY(gefaerbt != bild);

    // itermax 0 is not a colour-only change, so it counts a run (vorher + 1) while the drawing
    // refuses it and the picture stays.
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("0"));
    Start();
    QCOMPARE(meldungen_->fehler.size(), 2);
    QCOMPARE(meldungen_->fehler.back(), QStringLiteral("itermax muss mindestens 1 sein."));
    QVERIFY(Bild() == gefaerbt);
    QCOMPARE(fenster_->Zeichenlaeufe(), vorher + 1);
}

// A drawing cancelled with Esc leaves no counts: the same Start again
// counts anew (and draws the whole picture).
void FarbeTest::AbbruchHinterlaesstKeineAnzahlen()
{
    fenster_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster_.get()));
    // A narrow view at itermax 800, slow enough for the 5 ms timer to catch the drawing while it
    // runs.
    Element<QLineEdit>("linksEdit")->setText(Dezimal("0,73"));
    Element<QLineEdit>("rechtsEdit")->setText(Dezimal("0,77"));
    Element<QLineEdit>("untenEdit")->setText(Dezimal("0,085"));
    Element<QLineEdit>("obenEdit")->setText(Dezimal("0,115"));
    Element<QLineEdit>("itermaxEdit")->setText(QStringLiteral("800"));
    QTimer takt;
    bool abgebrochen = false;
    // The timer fires while Start's click is still running; Esc is sent once, and only while the
    // window reports a drawing in progress.
    connect(&takt, &QTimer::timeout, this, [&] {
        if (fenster_->Zeichnet() && !abgebrochen) {
            abgebrochen = true;
            QTest::keyClick(Element<QLineEdit>("linksEdit"), Qt::Key_Escape);
        }
    });
    takt.start(5);
    const std::uint64_t vorher = fenster_->Zeichenlaeufe();
    Start();
    takt.stop();
    // If the timer never saw a drawing, the cancel cannot be checked and the test is skipped.
    if (!abgebrochen)
        QSKIP("Die Zeichnung war zu schnell, um sie abzubrechen.");
    // The cancelled drawing still counts one run.
    QCOMPARE(fenster_->Zeichenlaeufe(), vorher + 1);
    QVERIFY(fenster_->isVisible());
    // The input held meanwhile is dropped once the drawing's handler ends.
    QTRY_VERIFY(!fenster_->Beschaeftigt());

    // The same colour-only step that would merely recolour after a finished drawing must count
    // anew here, giving vorher + 2.
    QTest::keyClick(Element<QLineEdit>("Bereich1Edit"), Qt::Key_Up);
    Start();
    QCOMPARE(fenster_->Zeichenlaeufe(), vorher + 2);
    QVERIFY(meldungen_->fehler.isEmpty());
    QVERIFY(Bild() == Soll());
}

// The checkable action stores the choice as the threshold arrows do; its
// mark follows the settings whenever the menu opens.
void FarbeTest::RelativImKontextmenue()
{
    QAction* relativ = Relativ();
    QVERIFY(relativ != nullptr);
    QVERIFY(relativ->isCheckable());
    QCOMPARE(relativ->text(), QStringLiteral("Schwellen relativ zum Bild"));
    QVERIFY(!relativ->isChecked());
    QVERIFY(!fenster_->Einstellungen().farben.SchwellenRelativ);

    const QImage bild = Bild();
    // Triggering stores the choice and checks the action, but the bitmap is not redrawn.
    relativ->trigger();
    QVERIFY(relativ->isChecked());
    QVERIFY(fenster_->Einstellungen().farben.SchwellenRelativ);
    QVERIFY(Bild() == bild);

    // Zurück resets SchwellenRelativ; the action keeps its old mark until the menu opens.
    Element<Bitknopf>("AnfangswerteBitBtn")->click();
    QVERIFY(!fenster_->Einstellungen().farben.SchwellenRelativ);
    QMenu* menue = Element<QMenu>("Kontextmenue");
    // Emitting aboutToShow does what opening the menu does, so the mark is refreshed from the
    // settings.
    emit menue->aboutToShow();
    QVERIFY(!relativ->isChecked());
}

// The view of a drawing carries the choice, and drawing a view sets it.
void FarbeTest::AnsichtTraegtDieWahl()
{
    QSignalSpy angekuendigt(fenster_.get(), &TGrafik_Test::Gezeichnet);
    Relativ()->trigger();
    Start();
    QCOMPARE(angekuendigt.size(), 1);
    // The view is taken from the signal's first argument and keeps SchwellenRelativ set.
    fraktal::Ansicht ansicht = angekuendigt.front().front().value<fraktal::Ansicht>();
    QVERIFY(ansicht.farben.SchwellenRelativ);

    Element<Bitknopf>("AnfangswerteBitBtn")->click();
    QVERIFY(!fenster_->Einstellungen().farben.SchwellenRelativ);
    const std::uint64_t vorher = fenster_->Zeichenlaeufe();
    // Drawing the recorded view after Zurück sets the flag again; the view differs from the
    // current one only in colours, so no run is counted.
    QCOMPARE(fenster_->ZeichneAnsicht(ansicht), TGrafik_Test::Zeichenausgang::Fertig);
    QVERIFY(fenster_->Einstellungen().farben.SchwellenRelativ);
    QCOMPARE(fenster_->Zeichenlaeufe(), vorher);
    emit Element<QMenu>("Kontextmenue")->aboutToShow();
    QVERIFY(Relativ()->isChecked());
    QVERIFY(Bild() == Soll());
}

// Creates the application object and runs every private slot, with init and cleanup around each
// one.
QTEST_MAIN(FarbeTest)
#include "FarbeTest.moc"
