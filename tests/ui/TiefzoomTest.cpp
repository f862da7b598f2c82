// Deep views in the window: the two presses into a view too deep for the
// extended grid, and within one, write texts that hold the new view to a
// thousandth of a pixel, and Start draws the exact picture (pixels against
// the direct MPFR oracle).

#include "Anwendung.h"
#include "Bildfeld.h"
#include "Bitknopf.h"
#include "Meldungen.h"
#include "Unit1.h"
#include "fraktal/Farbregeln.h"
#include "fraktal/Tiefzahl.h"
#include "pruef/Tieforakel.h"

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

namespace {

class Stillemeldungen final : public Meldungen {
public:
    void ZeigeFehler(const QString& text) override { fehler.append(text); }
    void ZeigeHilfe(const QString&) override { }
    QStringList fehler;
};

// The exact values of LinkerKlick and RechterKlick for presses (x1, y1)
// and row y2 on the view g of W x H pixels, in MPFR at 2000 bits:
// links = x1 (r - l) / W + l, oben = o - y1 (o - u) / H,
// rechts = ((y2 - y1) 4/3 + x1) (r - l) / W + l, unten = o - y2 (o - u) / H.
// (The window's 4/3 is the extended one; its error is 2^-64 of the width.)
struct Erwartung {
    fraktal::Tiefzahl links{2000}, rechts{2000}, unten{2000}, oben{2000};
};

Erwartung Erwartet(const pruef::tief::Grenzen& g, int W, int H, int x1, int y1, int y2)
{
    using fraktal::Tiefzahl;
    const Tiefzahl l = Tiefzahl::AusText(g.links, ".", 2000);
    const Tiefzahl r = Tiefzahl::AusText(g.rechts, ".", 2000);
    const Tiefzahl u = Tiefzahl::AusText(g.unten, ".", 2000);
    const Tiefzahl o = Tiefzahl::AusText(g.oben, ".", 2000);
    const Tiefzahl xr = Tiefzahl(static_cast<long double>(y2 - y1), 2000) * 4L / 3L
        + Tiefzahl(static_cast<long double>(x1), 2000);
    return {(r - l) * static_cast<long>(x1) / static_cast<long>(W) + l,
            xr * (r - l) / static_cast<long>(W) + l,
            o - (o - u) * static_cast<long>(y2) / static_cast<long>(H),
            o - (o - u) * static_cast<long>(y1) / static_cast<long>(H)};
}

class TiefzoomTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RichteSchriftersatzEin(); }
    void init();
    void cleanup() { fenster_.reset(); }
    void PressenUndStart_data();
    void PressenUndStart();

private:
    QLineEdit* Edit(const char* name) const
    {
        return fenster_->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    Bildfeld* Bild() const { return fenster_->findChild<Bildfeld*>(QStringLiteral("Bild")); }
    QString Edittext(const std::string& dateitext) const
    {
        QString t = QString::fromStdString(dateitext);
        return t.replace(QLatin1Char('.'), QString::fromStdString(fenster_->Dezimaltrenner()));
    }
    fraktal::Tiefzahl Lies(const char* edit) const
    {
        return fraktal::Tiefzahl::AusText(Edit(edit)->text().toStdString(),
                                          fenster_->Dezimaltrenner(), 2000);
    }

    Stillemeldungen* meldungen_ = nullptr;
    std::unique_ptr<TGrafik_Test> fenster_;
};

void TiefzoomTest::init()
{
    auto m = std::make_unique<Stillemeldungen>();
    meldungen_ = m.get();
    fenster_ = std::make_unique<TGrafik_Test>(std::move(m));
}

void TiefzoomTest::PressenUndStart_data()
{
    QTest::addColumn<int>("breitenexponent");
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("y2");
    // 4e-12 wide: the extended grid draws it; the selection 10 times
    // smaller is too deep for it.
    QTest::newRow("aus_dem_flachen_in_die_tiefe") << 12 << 360 << 270 << 330;
    QTest::newRow("in_der_tiefe") << 40 << 300 << 225 << 375;
    QTest::newRow("sehr_tief") << 300 << 397 << 296 << 302;
}

void TiefzoomTest::PressenUndStart()
{
    QFETCH(int, breitenexponent);
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, y2);
    const int W = Bild()->Breite();
    const int H = Bild()->Hoehe();
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt("0", "-1", breitenexponent);
    Edit("linksEdit")->setText(Edittext(g.links));
    Edit("rechtsEdit")->setText(Edittext(g.rechts));
    Edit("untenEdit")->setText(Edittext(g.unten));
    Edit("obenEdit")->setText(Edittext(g.oben));
    Edit("itermaxEdit")->setText(QStringLiteral("400"));
    fenster_->findChild<Bitknopf*>(QStringLiteral("Start"))->click();
    QVERIFY(meldungen_->fehler.isEmpty());

    QTest::mousePress(Bild(), Qt::LeftButton, {}, QPoint(x1, y1));
    QTest::mousePress(Bild(), Qt::RightButton, {}, QPoint(x1 + 50, y2));
    const Erwartung e = Erwartet(g, W, H, x1, y1, y2);
    const fraktal::Tiefzahl abstand = (e.rechts - e.links).Betrag() / static_cast<long>(W) / 1000L;
    for (const auto& [edit, soll] :
         {std::pair{"linksEdit", &e.links}, std::pair{"rechtsEdit", &e.rechts},
          std::pair{"untenEdit", &e.unten}, std::pair{"obenEdit", &e.oben}}) {
        const fraktal::Tiefzahl fehler = (Lies(edit) - *soll).Betrag();
        // The edit shows a few characters; its tooltip the whole text, in
        // lines of at most 64.
        const QString tip = Edit(edit)->toolTip();
        QCOMPARE(QString(tip).remove(QLatin1Char('\n')), Edit(edit)->text());
        for (const QString& zeile : tip.split(QLatin1Char('\n')))
            QVERIFY(zeile.size() <= 64);
        QVERIFY2(!(abstand < fehler),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(edit), Edit(edit)->text())));
    }

    fenster_->findChild<Bitknopf*>(QStringLiteral("Start"))->click();
    QVERIFY(meldungen_->fehler.isEmpty());
    const pruef::tief::Grenzen neu{
        fraktal::Tiefzahl::AusText(Edit("linksEdit")->text().toStdString(),
                                   fenster_->Dezimaltrenner(), 4000)
            .Text(1200, "."),
        fraktal::Tiefzahl::AusText(Edit("rechtsEdit")->text().toStdString(),
                                   fenster_->Dezimaltrenner(), 4000)
            .Text(1200, "."),
        fraktal::Tiefzahl::AusText(Edit("untenEdit")->text().toStdString(),
                                   fenster_->Dezimaltrenner(), 4000)
            .Text(1200, "."),
        fraktal::Tiefzahl::AusText(Edit("obenEdit")->text().toStdString(),
                                   fenster_->Dezimaltrenner(), 4000)
            .Text(1200, ".")};
    const fraktal::Farbregeln regeln(fenster_->Einstellungen());
    int verglichen = 0;
    for (int r = 0; r < H; r += 37) {
        for (int i = 0; i < W; i += 53) {
            const auto soll =
                pruef::tief::Sicher(neu, W, H, i, r, 1, 400, pruef::tief::NoetigeBits(neu, W, H));
            if (!soll)
                continue;
            const fraktal::Farbwert f = regeln.Farbe(soll->anzahl, soll->gefangen);
            QCOMPARE(Bild()->Bitmap().pixel(i, r),
                     qRgb(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF));
            ++verglichen;
        }
    }
    QVERIFY(verglichen > 200);
}

} // namespace

QTEST_MAIN(TiefzoomTest)
#include "TiefzoomTest.moc"
