// The dialog "Ansicht": every digit of the four bounds, the exact centre
// and width, the depth and the digits computed with; OK draws the edited
// bounds exactly as Start draws the same texts, Abbrechen and bad input
// change nothing, and the dialog stays open to fix the input.

#include "Ansichtsdialog.h"
#include "Ansichtsverwaltung.h"
#include "Anwendung.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Meldungen.h"
#include "Unit1.h"
#include "Verlauf.h"
#include "pruef/Tieforakel.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

class Meldungsprotokoll final : public Meldungen {
public:
    void ZeigeHilfe(const QString&) override { }
    void ZeigeFehler(const QString& text) override { fehler.append(text); }
    QStringList fehler;
};

constexpr std::array<const char*, 4> Edits{"linksEdit", "rechtsEdit", "untenEdit", "obenEdit"};
constexpr std::array<const char*, 4> Felder{"linksFeld", "rechtsFeld", "untenFeld", "obenFeld"};

// Everything a dialog that draws nothing must leave as it was.
struct Zustand {
    QStringList texte;
    QStringList tipps;
    std::array<long double, 4> grenzen{};
    QImage bild;
    std::size_t eintraege = 0;

    bool operator==(const Zustand&) const = default;
};

// A window with its saved views, as main connects them.
struct Fenster {
    Meldungsprotokoll* meldungen = nullptr;
    Ansichtsverwaltung* ansichten = nullptr;
    std::unique_ptr<TGrafik_Test> fenster;

    explicit Fenster(const QString& trenner)
    {
        auto m = std::make_unique<Meldungsprotokoll>();
        meldungen = m.get();
        fenster = std::make_unique<TGrafik_Test>(
            std::move(m), trenner.toStdString(),
            [this](TGrafik_Test& f) { ansichten = new Ansichtsverwaltung(f); });
    }

    template <typename T>
    T* Element(const char* name) const
    {
        auto* e = fenster->findChild<T*>(QString::fromLatin1(name));
        if (e == nullptr)
            qFatal("Das Fenster hat kein %s namens %s.", T::staticMetaObject.className(), name);
        return e;
    }
    QString Edittext(const QString& dateitext) const
    {
        return QString(dateitext).replace(QLatin1Char('.'),
                                          QString::fromStdString(fenster->Dezimaltrenner()));
    }
    // The four bound edits set to texts in file notation.
    void SetzeGrenzen(const QStringList& dateitexte) const
    {
        for (std::size_t i = 0; i < Edits.size(); ++i)
            Element<QLineEdit>(Edits[i])->setText(Edittext(dateitexte[static_cast<int>(i)]));
    }
    void Start() const { Element<Bitknopf>("Start")->click(); }
    Zustand Jetzt() const
    {
        Zustand z;
        for (const char* e : Edits) {
            z.texte.append(Element<QLineEdit>(e)->text());
            z.tipps.append(Element<QLineEdit>(e)->toolTip());
        }
        const fraktal::Zeichenparameter& p = fenster->Einstellungen();
        z.grenzen = {p.links, p.rechts, p.unten, p.oben};
        z.bild = Element<Bildfeld>("Bild")->Bitmap().copy();
        z.eintraege = ansichten->Ansichtsverlauf().Anzahl();
        return z;
    }
    // What a left press at (100, 100) writes into links and oben: it
    // converts against the view on screen.
    QStringList LinkeEcke() const
    {
        QTest::mousePress(Element<Bildfeld>("Bild"), Qt::LeftButton, {}, QPoint(100, 100));
        return {Element<QLineEdit>("linksEdit")->text(), Element<QLineEdit>("obenEdit")->text()};
    }

    // Opens the dialog through its action and runs tue with it while it is
    // open; closes it with Abbrechen if tue left it open. False if no
    // dialog opened.
    bool ImDialog(const std::function<void(Ansichtsdialog&)>& tue) const
    {
        bool geoeffnet = false;
        QTimer::singleShot(0, fenster.get(), [&] {
            auto* d = fenster->findChild<Ansichtsdialog*>(QStringLiteral("Ansichtsdialog"));
            if (d == nullptr || !d->isVisible())
                return;
            geoeffnet = true;
            tue(*d);
            if (d->isVisible())
                d->reject();
        });
        Element<QAction>("Ansicht")->trigger();
        return geoeffnet;
    }
};

QPlainTextEdit* Feld(const Ansichtsdialog& d, const char* name)
{
    auto* f = d.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    if (f == nullptr)
        qFatal("Der Dialog hat kein Feld %s.", name);
    return f;
}

QString Beschriftung(const Ansichtsdialog& d, const char* name)
{
    return d.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

void Klicke(const Ansichtsdialog& d, QDialogButtonBox::StandardButton knopf)
{
    d.findChild<QDialogButtonBox*>()->button(knopf)->click();
}

// 1000 fractional digits of a pattern, with the given digit at place 990
// (so that adding or taking 1 or 2 units of 10^-990 carries nowhere) and
// a last digit that is no zero.
QString Tausend(int schritt, char erste)
{
    QString d;
    for (int i = 0; i < 1000; ++i)
        d.append(QLatin1Char(static_cast<char>('0' + (i * schritt + 3) % 10)));
    d[0] = QLatin1Char(erste);
    d[989] = QLatin1Char('5');
    d[999] = QLatin1Char('7');
    return d;
}

QString MitZiffer(QString d, char ziffer)
{
    d[989] = QLatin1Char(ziffer);
    return d;
}

} // namespace

class AnsichtsdialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RichteSchriftersatzEin(); }
    void ZeigtDieAnsicht_data();
    void ZeigtDieAnsicht();
    void OkZeichnetWieStart_data();
    void OkZeichnetWieStart();
    void AbbrechenAendertNichts();
    void FalscheEingabe_data();
    void FalscheEingabe();
    void StrgI();
};

void AnsichtsdialogTest::ZeigtDieAnsicht_data()
{
    QTest::addColumn<QString>("trenner");
    QTest::addColumn<QStringList>("grenzen"); // file notation
    QTest::addColumn<QString>("mitteRe");
    QTest::addColumn<QString>("mitteIm");
    QTest::addColumn<QString>("breite");
    QTest::addColumn<QString>("tiefe");
    QTest::addColumn<QString>("stellen");

    const QString flach = QStringLiteral("19 Stellen (80-Bit-Gleitkomma)");
    const QStringList start{"-1.5", "2.5", "-1.5", "1.5"};
    QTest::newRow("Startansicht, Komma") << "," << start << "0.5"
                                         << "0"
                                         << "4"
                                         << "10^0" << flach;
    QTest::newRow("Startansicht, Punkt") << "." << start << "0.5"
                                         << "0"
                                         << "4"
                                         << "10^0" << flach;

    // Centre 0.D + i (-0.E), 4e-990 wide and 2e-990 high. Precision by
    // hand: the spacing is the height's, 2e-990 / 600 = 3.33e-993, which
    // lies in [2^-3297, 2^-3296); the largest bound 0.3... in [2^-2, 2^-1).
    // So 3296 bits resolve it, 80 guard bits make 3376, and 3376 * 0.30103
    // = 1016.3 decimal digits.
    const QString d = Tausend(7, '3');
    const QString e = Tausend(3, '1');
    QTest::newRow("tausend Stellen, tief")
        << ","
        << QStringList{"0." + MitZiffer(d, '3'), "0." + MitZiffer(d, '7'),
                       "-0." + MitZiffer(e, '6'), "-0." + MitZiffer(e, '4')}
        << "0." + d << "-0." + e << "4e-990"
        << "10^-990"
        << "1016 Stellen (tiefe Rechnung)";

    // links = -1.5 - 10^-999: the extended grid draws the view, and still
    // every digit is summed: centre 0.5 - 5 10^-1000, width 4 + 10^-999.
    const QString links = "-1.5" + QString(997, QLatin1Char('0')) + "1";
    QTest::newRow("tausend Stellen, flach") << "." << QStringList{links, "2.5", "-1.5", "1.5"}
                                            << "0.4" + QString(998, QLatin1Char('9')) + "5"
                                            << "0"
                                            << "4." + QString(998, QLatin1Char('0')) + "1"
                                            << "10^0" << flach;

    // Widths of exactly one unit of their last place, the differences
    // read in binary on either side of it.
    QTest::newRow("Breite 0,1 aus 0,7 und 0,8")
        << "," << QStringList{"0.7", "0.8", "0.1", "0.2"} << "0.75"
        << "0.15"
        << "0.1"
        << "10^-1" << flach;
    QTest::newRow("Breite 0,1 aus 0,3 und 0,4")
        << "," << QStringList{"0.3", "0.4", "0.6", "0.7"} << "0.35"
        << "0.65"
        << "0.1"
        << "10^-1" << flach;
    // Spacing 1e-20 / 800 = 1.25e-23 in [2^-77, 2^-76), the largest bound
    // 0.2 in [2^-3, 2^-2): 75 + 80 bits, 46.7 digits.
    QTest::newRow("Breite 1e-20 aus 20 Stellen")
        << "." << QStringList{"0.12345678901234567891", "0.12345678901234567892", "0.1", "0.2"}
        << "0.123456789012345678915"
        << "0.15"
        << "1e-20"
        << "10^-20"
        << "46 Stellen (tiefe Rechnung)";
    QTest::newRow("gespiegelt") << "," << QStringList{"2.5", "-1.5", "1.5", "-1.5"} << "0.5"
                                << "0"
                                << "4"
                                << "10^0" << flach;

    // No width: the depth is the height's, 2e-30; its spacing 3.33e-33 in
    // [2^-108, 2^-107), the largest bound 0.5... in [2^-1, 1): 108 + 80
    // bits, 56.6 digits.
    QTest::newRow("keine Breite") << ","
                                  << QStringList{"0.25", "0.25", "0.5",
                                                 "0.500000000000000000000000000002"}
                                  << "0.25"
                                  << "0.500000000000000000000000000001"
                                  << "0"
                                  << "10^-30"
                                  << "56 Stellen (tiefe Rechnung)";
}

void AnsichtsdialogTest::ZeigtDieAnsicht()
{
    QFETCH(QString, trenner);
    QFETCH(QStringList, grenzen);
    QFETCH(QString, mitteRe);
    QFETCH(QString, mitteIm);
    QFETCH(QString, breite);
    QFETCH(QString, tiefe);
    QFETCH(QString, stellen);
    const Fenster f(trenner);
    f.SetzeGrenzen(grenzen);
    const bool geoeffnet = f.ImDialog([&](Ansichtsdialog& d) {
        for (std::size_t i = 0; i < Felder.size(); ++i)
            QCOMPARE(Feld(d, Felder[i])->toPlainText(), f.Edittext(grenzen[static_cast<int>(i)]));
        QCOMPARE(Feld(d, "MitteReFeld")->toPlainText(), f.Edittext(mitteRe));
        QCOMPARE(Feld(d, "MitteImFeld")->toPlainText(), f.Edittext(mitteIm));
        QCOMPARE(Feld(d, "BreiteFeld")->toPlainText(), f.Edittext(breite));
        QCOMPARE(Beschriftung(d, "TiefeText"), tiefe);
        QCOMPARE(Beschriftung(d, "StellenText"), stellen);
        QVERIFY(Feld(d, "MitteReFeld")->isReadOnly());
        QVERIFY(!Feld(d, "linksFeld")->isReadOnly());
    });
    QVERIFY(geoeffnet);
    QCOMPARE(f.meldungen->fehler, QStringList());
}

void AnsichtsdialogTest::OkZeichnetWieStart_data()
{
    QTest::addColumn<QString>("trenner");
    QTest::addColumn<QStringList>("grenzen"); // file notation, as typed
    QTest::addColumn<bool>("mitEnter");

    QTest::newRow("links neu, Komma") << "," << QStringList{"-1.25", "2.5", "-1.5", "1.5"} << false;
    QTest::newRow("oben neu, Punkt") << "." << QStringList{"-1.5", "2.5", "-1.5", "1.25"} << false;
    QTest::newRow("Enter im Feld") << "," << QStringList{"-2", "2", "-1.5", "1.5"} << true;
    // The line break of a number copied from wrapped lines is not part of it.
    QTest::newRow("Zeilenumbruch in der Zahl")
        << "." << QStringList{"-1.2\n5", "2.5", "-1.5", "1.5"} << false;
    const pruef::tief::Grenzen tief = pruef::tief::UmPunkt("-0.75", "0.1", 40);
    QTest::newRow("tiefe Ansicht") << ","
                                   << QStringList{tief.links.c_str(), tief.rechts.c_str(),
                                                  tief.unten.c_str(), tief.oben.c_str()}
                                   << false;
}

// The window after OK and a window after Start with the same texts show
// the same edits, settings and picture; OK's picture is new.
void AnsichtsdialogTest::OkZeichnetWieStart()
{
    QFETCH(QString, trenner);
    QFETCH(QStringList, grenzen);
    QFETCH(bool, mitEnter);
    const Fenster f(trenner);
    const Zustand vorher = f.Jetzt();
    bool offenNachOk = true;
    const bool geoeffnet = f.ImDialog([&](Ansichtsdialog& d) {
        for (std::size_t i = 0; i < Felder.size(); ++i)
            Feld(d, Felder[i])->setPlainText(f.Edittext(grenzen[static_cast<int>(i)]));
        if (mitEnter)
            QTest::keyClick(Feld(d, "obenFeld"), Qt::Key_Return);
        else
            Klicke(d, QDialogButtonBox::Ok);
        offenNachOk = d.isVisible();
    });
    QVERIFY(geoeffnet);
    QVERIFY(!offenNachOk);
    QCOMPARE(f.meldungen->fehler, QStringList());

    const Fenster g(trenner);
    QStringList ohneUmbruch = grenzen;
    for (QString& t : ohneUmbruch)
        t.remove(QLatin1Char('\n'));
    g.SetzeGrenzen(ohneUmbruch);
    g.Start();
    QCOMPARE(g.meldungen->fehler, QStringList());
    const Zustand ok = f.Jetzt();
    const Zustand start = g.Jetzt();
    QCOMPARE(ok.texte, start.texte);
    QCOMPARE(ok.tipps, start.tipps);
    QCOMPARE(ok.grenzen, start.grenzen);
    QVERIFY(ok.bild == start.bild);
    QVERIFY(ok.bild != vorher.bild);
    QCOMPARE(ok.eintraege, vorher.eintraege + 1);
    QCOMPARE(f.ansichten->GezeichneteAnsicht(), g.ansichten->GezeichneteAnsicht());
    // The exact texts went into the view on screen: a left press converts
    // against them.
    QCOMPARE(f.LinkeEcke(), g.LinkeEcke());
}

void AnsichtsdialogTest::AbbrechenAendertNichts()
{
    const Fenster f(QLocale::system().decimalPoint());
    const Zustand vorher = f.Jetzt();
    const bool geoeffnet = f.ImDialog([&](Ansichtsdialog& d) {
        Feld(d, "linksFeld")->setPlainText(f.Edittext("-1.25"));
        Feld(d, "obenFeld")->setPlainText(QStringLiteral("keine Zahl"));
        QCOMPARE(Feld(d, "MitteReFeld")->toPlainText(), QStringLiteral("–"));
        Klicke(d, QDialogButtonBox::Cancel);
        QVERIFY(!d.isVisible());
    });
    QVERIFY(geoeffnet);
    QVERIFY(f.Jetzt() == vorher);
    QCOMPARE(f.meldungen->fehler, QStringList());
}

void AnsichtsdialogTest::FalscheEingabe_data()
{
    QTest::addColumn<QString>("trenner");
    QTest::addColumn<QStringList>("grenzen"); // exactly as typed
    QTest::addColumn<QString>("meldung");     // empty: whatever Start says

    QTest::newRow("keine Zahl") << "," << QStringList{"abc", "2,5", "-1,5", "1,5"}
                                << "'abc' ist kein gültiger Gleitkommawert.";
    QTest::newRow("leer") << "," << QStringList{"-1,5", "", "-1,5", "1,5"}
                          << "'' ist kein gültiger Gleitkommawert.";
    QTest::newRow("Punkt im Kommafenster") << "," << QStringList{"-1,5", "2,5", "-1.5", "1,5"}
                                           << "'-1.5' ist kein gültiger Gleitkommawert.";
    QTest::newRow("Komma im Punktfenster") << "." << QStringList{"-1.5", "2.5", "-1.5", "1,5"}
                                           << "'1,5' ist kein gültiger Gleitkommawert.";
    QTest::newRow("jenseits von extended") << "," << QStringList{"-1e5000", "2,5", "-1,5", "1,5"}
                                           << "'-1e5000' ist kein gültiger Gleitkommawert.";
    // Read, stored and then refused by the drawing itself.
    QTest::newRow("Überlauf beim Zeichnen")
        << "," << QStringList{"-1e4930", "1e4930", "-1e4930", "1e4930"} << "";
    // 10^-100004 wide and high, around 0.25 + 0.5 i.
    const QString nullen(100001, QLatin1Char('0'));
    QTest::newRow("schmaler als erlaubt")
        << "." << QStringList{"0.25", "0.25" + nullen + "1", "0.5", "0.5" + nullen + "01"} << "";
}

// The error Start gives for the same texts; the dialog stays open with
// them, the window is as before (the view on screen too: a left press
// converts as before), and the fixed input then draws.
void AnsichtsdialogTest::FalscheEingabe()
{
    QFETCH(QString, trenner);
    QFETCH(QStringList, grenzen);
    QFETCH(QString, meldung);

    const Fenster g(trenner);
    for (std::size_t i = 0; i < Edits.size(); ++i)
        g.Element<QLineEdit>(Edits[i])->setText(grenzen[static_cast<int>(i)]);
    g.Start();
    QCOMPARE(g.meldungen->fehler.size(), 1);
    if (!meldung.isEmpty())
        QCOMPARE(g.meldungen->fehler.front(), meldung);

    const Fenster f(trenner);
    const Zustand vorher = f.Jetzt();
    bool offen = false;
    const bool geoeffnet = f.ImDialog([&](Ansichtsdialog& d) {
        for (std::size_t i = 0; i < Felder.size(); ++i)
            Feld(d, Felder[i])->setPlainText(grenzen[static_cast<int>(i)]);
        Klicke(d, QDialogButtonBox::Ok);
        offen = d.isVisible();
        for (std::size_t i = 0; i < Felder.size(); ++i)
            QCOMPARE(Feld(d, Felder[i])->toPlainText(), grenzen[static_cast<int>(i)]);
    });
    QVERIFY(geoeffnet);
    QVERIFY(offen);
    QCOMPARE(f.meldungen->fehler, g.meldungen->fehler);
    QVERIFY(f.Jetzt() == vorher);
    const Fenster h(trenner);
    QCOMPARE(f.LinkeEcke(), h.LinkeEcke());

    f.meldungen->fehler.clear();
    f.SetzeGrenzen({"-1.5", "2.5", "-1.5", "1.5"});
    bool offenNachKorrektur = true;
    f.ImDialog([&](Ansichtsdialog& d) {
        for (std::size_t i = 0; i < Felder.size(); ++i)
            Feld(d, Felder[i])->setPlainText(grenzen[static_cast<int>(i)]);
        Klicke(d, QDialogButtonBox::Ok);
        QVERIFY(d.isVisible());
        Feld(d, "linksFeld")->setPlainText(f.Edittext("-1.25"));
        Feld(d, "rechtsFeld")->setPlainText(f.Edittext("2.5"));
        Feld(d, "untenFeld")->setPlainText(f.Edittext("-1.5"));
        Feld(d, "obenFeld")->setPlainText(f.Edittext("1.5"));
        Klicke(d, QDialogButtonBox::Ok);
        offenNachKorrektur = d.isVisible();
    });
    QVERIFY(!offenNachKorrektur);
    QCOMPARE(f.meldungen->fehler.size(), 1);
    QCOMPARE(f.Element<QLineEdit>("linksEdit")->text(), f.Edittext("-1.25"));
}

// The shortcut opens the dialog in the shown window; the context menu
// lists it (see the views' tests).
void AnsichtsdialogTest::StrgI()
{
    const Fenster f(QLocale::system().decimalPoint());
    f.fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(f.fenster.get()));
    bool geoeffnet = false;
    QTimer::singleShot(0, f.fenster.get(), [&] {
        auto* d = f.fenster->findChild<Ansichtsdialog*>(QStringLiteral("Ansichtsdialog"));
        geoeffnet = d != nullptr && d->isVisible();
        if (d != nullptr)
            d->reject();
    });
    QTest::keyClick(f.Element<QLineEdit>("linksEdit"), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(geoeffnet);
}

QTEST_MAIN(AnsichtsdialogTest)
#include "AnsichtsdialogTest.moc"
