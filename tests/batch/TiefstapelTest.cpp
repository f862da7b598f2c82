// The command line at depth: the counts of a deep view against the direct
// MPFR oracle, those of shallow views against the plain loop, a zoom
// sequence into a deep view with a rising itermax, bounds of any length.

#include "Folge.h"
#include "Lauf.h"
#include "fraktal/Farbregeln.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Stapellauf.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zahltext.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"
#include "pruef/Tabellen.h"
#include "pruef/Tieforakel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Anzahlbild.h"
#include "Pngbild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace fraktal {
namespace {

using pruefstapel::Lauf;
using pruefstapel::Starte;

// Reads a whole file for byte comparison; a file that cannot be opened fails the test and yields
// an empty array.
QByteArray Inhalt(const QString& datei)
{
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    return f.readAll();
}

// Turns four bound texts into option pairs, passed as text so every digit reaches the program. The
// prefix "--bis-" yields the target options of a sequence.
QStringList Grenzoptionen(const pruef::tief::Grenzen& g, const char* vorsilbe = "--")
{
    const QString v = QString::fromLatin1(vorsilbe);
    return {v + "links",  QString::fromStdString(g.links),
            v + "rechts", QString::fromStdString(g.rechts),
            v + "unten",  QString::fromStdString(g.unten),
            v + "oben",   QString::fromStdString(g.oben)};
}

// Copies the bounds in the order left, right, bottom, top.
Grenztexte Texte(const pruef::tief::Grenzen& g) { return {g.links, g.rechts, g.unten, g.oben}; }

// The counts against the oracle's where it is sure: none differs, nearly
// all are compared, and the view is not flat.
void WieDasOrakel(const std::vector<std::uint32_t>& anzahl, const pruef::tief::Grenzen& g, int W,
                  int H, std::int32_t itermax)
{
    // One count per pixel, row by row, so pixel k is column k % W and row k / W.
    ASSERT_EQ(anzahl.size(), static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    // The oracle yields an entry per pixel that is empty where it cannot be sure of the count.
    const auto soll = pruef::tief::Bild(g, W, H, 1, itermax);
    int verglichen = 0;
    int verschieden = 0;
    std::int32_t kleinste = itermax;
    for (std::size_t k = 0; k < anzahl.size(); ++k) {
        if (!soll[k])
            continue;
        ++verglichen;
        kleinste = std::min(kleinste, soll[k]->anzahl);
        // ++verschieden runs only when the counts differ, so every difference is counted but only
        // the first five are reported.
        if (anzahl[k] != static_cast<std::uint32_t>(soll[k]->anzahl) && ++verschieden <= 5)
            ADD_FAILURE() << "Pixel " << k % static_cast<std::size_t>(W) << ", "
                          << k / static_cast<std::size_t>(W) << ": " << anzahl[k] << " statt "
                          << soll[k]->anzahl;
    }
    EXPECT_EQ(verschieden, 0);
    // At least 99 percent must be sure. For 48 x 36 = 1728 pixels, 1728 * 99 / 100 = 1710 in
    // integer division.
    EXPECT_GE(verglichen, static_cast<int>(anzahl.size()) * 99 / 100);
    EXPECT_LT(kleinste, itermax);
}

// The start colours applied to the counts, black for those at itermax.
std::vector<Farbwert> Gefaerbt(const std::vector<std::uint32_t>& anzahl, std::int32_t itermax)
{
    // Rules from a test view with the default colours and the given itermax.
    const Farbregeln regeln(pruef::Ansicht(0, 1, 0, 1, itermax));
    std::vector<Farbwert> farben;
    for (const std::uint32_t n : anzahl)
        farben.push_back(
            regeln.Farbe(static_cast<std::int32_t>(n), n == static_cast<std::uint32_t>(itermax)));
    return farben;
}

class Tiefstapel : public testing::Test {
protected:
    // Takes std::string so names can be built from frame numbers.
    QString Datei(const std::string& name) const
    {
        return ordner_.filePath(QString::fromStdString(name));
    }
    QStringList Dateien() const { return QDir(ordner_.path()).entryList(QDir::Files); }

    QTemporaryDir ordner_;
};

// c = -i for z^2 at a width of 1e-100, about 330 bits below what the
// extended grid resolves.
TEST_F(Tiefstapel, DeepViewCountsAreTheOraclesAndTheColoursFollowThem)
{
    // UmPunkt centres the view on 0 - 1i with a width of 10^-100.
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt("0", "-1", 100);
    // Precondition: the extended grid must not resolve this view, so the deep path is the one
    // tested.
    ASSERT_FALSE(RasterGenau(Texte(g), 48, 36));
    const Lauf l = Starte(QStringList{"--ausgabe", Datei("tief.png"), "--anzahlen",
                                      Datei("tief.tif"), "--groesse", "48x36", "--itermax", "600"}
                          + Grenzoptionen(g));
    ASSERT_EQ(l.code, 0) << l.fehler;
    const std::vector<std::uint32_t> anzahl = pruefbild::Anzahlen(Datei("tief.tif"), 48, 36);
    WieDasOrakel(anzahl, g, 48, 36, 600);
    // The PNG colours must be the start colours applied to the counts read back from the TIFF.
    EXPECT_TRUE(pruefbild::Bild(Datei("tief.png"), 48, 36) == Gefaerbt(anzahl, 600));

    // The same view with decimal commas: the same files.
    pruef::tief::Grenzen komma = g;
    // Replaces every point with a comma in all four bounds.
    for (std::string* t : {&komma.links, &komma.rechts, &komma.unten, &komma.oben})
        std::replace(t->begin(), t->end(), '.', ',');
    ASSERT_EQ(Starte(QStringList{"--ausgabe", Datei("komma.png"), "--anzahlen", Datei("komma.tif"),
                                 "--groesse", "48x36", "--itermax", "600"}
                     + Grenzoptionen(komma))
                  .code,
              0);
    // Both output files must be byte-identical to the point runs.
    EXPECT_EQ(Inhalt(Datei("komma.png")), Inhalt(Datei("tief.png")));
    EXPECT_EQ(Inhalt(Datei("komma.tif")), Inhalt(Datei("tief.tif")));
}

// The same deep view with thresholds relative to the picture: its counts
// are all far above 0, so n0 (their smallest) lifts every threshold, and
// the colours are the rules for that n0 applied to the counts.
TEST_F(Tiefstapel, DeepViewWithThresholdsRelativeToThePicture)
{
    const pruef::tief::Grenzen g = pruef::tief::UmPunkt("0", "-1", 100);
    const Lauf l =
        Starte(QStringList{"--ausgabe", Datei("relativ.png"), "--anzahlen", Datei("relativ.tif"),
                           "--groesse", "48x36", "--itermax", "600", "--schwellen-relativ"}
               + Grenzoptionen(g));
    ASSERT_EQ(l.code, 0) << l.fehler;
    const std::vector<std::uint32_t> anzahl = pruefbild::Anzahlen(Datei("relativ.tif"), 48, 36);
    ASSERT_FALSE(anzahl.empty());
    // n0 is the smallest count in the picture.
    const std::uint32_t n0 = *std::min_element(anzahl.begin(), anzahl.end());
    // n0 between 100 and 600 makes the relative thresholds shift noticeably, while some pixels
    // still escape.
    ASSERT_GT(n0, 100u);
    ASSERT_LT(n0, 600u);
    Zeichenparameter p = pruef::Ansicht(0, 1, 0, 1, 600);
    p.farben.SchwellenRelativ = true;
    // The rules are built with n0 as their base, as the relative option should use.
    const Farbregeln regeln(p, static_cast<std::int32_t>(n0));
    std::vector<Farbwert> soll;
    for (const std::uint32_t n : anzahl)
        soll.push_back(regeln.Farbe(static_cast<std::int32_t>(n), n == 600u));
    const std::vector<Farbwert> bild = pruefbild::Bild(Datei("relativ.png"), 48, 36);
    EXPECT_TRUE(bild == soll);
    // Relative thresholds must change the picture, or the option would show no effect.
    EXPECT_FALSE(bild == Gefaerbt(anzahl, 600));
}

// Records the counts the renderer hands over with the colours.
class Anzahlziel final : public Pixelziel {
public:
    // Every count starts at -1, which Anzahlen turns into 4294967295, so a pixel never written
    // stands out in the comparison.
    Anzahlziel(int breite, int hoehe)
        : breite_(breite)
        , hoehe_(hoehe)
        , anzahl_(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe), -1)
    {
    }

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }
    // Converts each signed count to unsigned, matching what the TIFF reader returns.
    std::vector<std::uint32_t> Anzahlen() const { return {anzahl_.begin(), anzahl_.end()}; }

protected:
    // Colours are discarded; only the counts matter here.
    void Schreibe(int, int, Farbwert) override { }
    // Copies n counts of row y starting at column x0 to index y * breite_ + x0; x0 + n must not
    // exceed breite_.
    void SchreibeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n) override
    {
        std::copy_n(anzahlen, n, anzahl_.begin() + static_cast<std::ptrdiff_t>(y) * breite_ + x0);
    }

private:
    int breite_;
    int hoehe_;
    std::vector<std::int32_t> anzahl_;
};

// The picture size added to a view case. The initialisers below give name, type, bounds and
// itermax in that order.
struct Flachfall : pruef::Ansichtsfall {
    int W;
    int H;
};

void PrintTo(const Flachfall& f, std::ostream* os) { *os << f.name; }

class FlacheAnzahlen : public testing::TestWithParam<Flachfall> {
protected:
    QString Datei(const char* name) const { return ordner_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir ordner_;
};

TEST_P(FlacheAnzahlen, CountsAreThePlainLoopsAndThePictureIsUnchanged)
{
    const Flachfall& f = GetParam();
    // ZahlZuText with "," writes the bounds with decimal commas, so reading them is exercised too.
    const QStringList ansicht{"--groesse", QStringLiteral("%1x%2").arg(f.W).arg(f.H),
                              "--typ",     QString::number(static_cast<int>(f.typ)),
                              "--itermax", QString::number(f.itermax),
                              "--links",   QString::fromStdString(ZahlZuText(f.links, ",")),
                              "--rechts",  QString::fromStdString(ZahlZuText(f.rechts, ",")),
                              "--unten",   QString::fromStdString(ZahlZuText(f.unten, ",")),
                              "--oben",    QString::fromStdString(ZahlZuText(f.oben, ",")),
                              "--still"};
    ASSERT_EQ(Starte(QStringList{"--ausgabe", Datei("ohne.png")} + ansicht).code, 0);
    const Lauf l = Starte(
        QStringList{"--ausgabe", Datei("mit.png"), "--anzahlen", Datei("mit.tiff")} + ansicht);
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(Inhalt(Datei("mit.png")), Inhalt(Datei("ohne.png")));
    Anzahlziel einfach(f.W, f.H);
    // The plain loop's counts, recorded through Anzahlziel.
    ZeichnenEinfach(f.Parameter(), f.typ, einfach);
    EXPECT_TRUE(pruefbild::Anzahlen(Datei("mit.tiff"), f.W, f.H) == einfach.Anzahlen());
}

INSTANTIATE_TEST_SUITE_P(
    Ansichten, FlacheAnzahlen,
    testing::Values(
        Flachfall{{"Startbild", Funktionstyp::Grad2, -1.5L, 2.5L, -1.5L, 1.5L, 100}, 80, 60},
        Flachfall{{"Grad4Ausschnitt", Funktionstyp::Grad4, -0.9L, 0.3L, -0.45L, 0.45L, 64}, 97, 61},
        // Two bands of rows.
        Flachfall{
            {"ExponentialZweiBaender", Funktionstyp::Exponential, -1.5L, 2.5L, -1.5L, 1.5L, 9},
            4099,
            1101}),
    pruef::Zeilenname<Flachfall>);

// From the start view to c = -i at a width of 1e-50 in 4 frames, itermax
// from 10 to 150: 10 (150 / 10)^(1/3) = 24.66..., 10 (150 / 10)^(2/3) =
// 60.82..., so 10, 25, 61, 150.
TEST_F(Tiefstapel, SequenceIntoADeepViewWithRisingItermax)
{
    const pruef::tief::Grenzen ziel = pruef::tief::UmPunkt("0", "-1", 50);
    const QStringList folge = QStringList{"--groesse",     "32x24", "--itermax", "10",
                                          "--bis-itermax", "150",   "--bilder",  "4"}
        + Grenzoptionen(ziel, "--bis-");
    const Lauf l = Starte(
        QStringList{"--ausgabe", Datei("f-%d.png"), "--anzahlen", Datei("f-%d.tif")} + folge);
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(Dateien(),
              QStringList({"f-1.png", "f-1.tif", "f-2.png", "f-2.tif", "f-3.png", "f-3.tif",
                           "f-4.png", "f-4.tif"}));

    const std::int32_t itermax[] = {10, 25, 61, 150};
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        const auto anzahl = pruefbild::Anzahlen(Datei("f-" + n + ".tif"), 32, 24);
        const auto farben = pruefbild::Bild(Datei("f-" + n + ".png"), 32, 24);
        ASSERT_EQ(anzahl.size(), farben.size());
        const auto m = static_cast<std::uint32_t>(itermax[k - 1]);
        // Some pixel of every frame reaches that frame's itermax.
        EXPECT_EQ(*std::max_element(anzahl.begin(), anzahl.end()), m) << k;
        for (std::size_t i = 0; i < anzahl.size(); ++i)
            EXPECT_EQ(farben[i] == clBlack, anzahl[i] == m) << k << ", Pixel " << i;
    }
    Anzahlziel start(32, 24);
    ZeichnenEinfach(pruef::Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 10), Funktionstyp::Grad2, start);
    // The first frame's counts equal the plain loop at itermax 10.
    EXPECT_TRUE(pruefbild::Anzahlen(Datei("f-1.tif"), 32, 24) == start.Anzahlen());
    // The last frame must match the oracle at its target view and itermax 150.
    WieDasOrakel(pruefbild::Anzahlen(Datei("f-4.tif"), 32, 24), ziel, 32, 24, 150);

    ASSERT_EQ(Starte(QStringList{"--ausgabe", Datei("nur-%d.png"), "--anzahlen",
                                 Datei("nur-%d.tif"), "--nur", "3"}
                     + folge)
                  .code,
              0);
    EXPECT_EQ(Inhalt(Datei("nur-3.png")), Inhalt(Datei("f-3.png")));
    EXPECT_EQ(Inhalt(Datei("nur-3.tif")), Inhalt(Datei("f-3.tif")));
}

// A deep sequence draws its frames against one orbit, at the centre of its
// last frame, continued as itermax rises: each frame's counts are those of
// the frame's view drawn alone, against an orbit at its own centre.
TEST_F(Tiefstapel, FramesAgainstTheSharedOrbitCountAsEachAlone)
{
    // Start centred on 3e-23 - 1i with width 10^-20; the target is 0 - 1i with width 10^-45.
    const pruef::tief::Grenzen start = pruef::tief::UmPunkt("0.00000000000000000000003", "-1", 20);
    const pruef::tief::Grenzen ziel = pruef::tief::UmPunkt("0", "-1", 45);
    constexpr int Bilder = 5;
    const Lauf l = Starte(QStringList{"--ausgabe", Datei("f-%d.png"), "--anzahlen",
                                      Datei("f-%d.tif"), "--groesse", "32x24", "--itermax", "150",
                                      "--bis-itermax", "400", "--bilder", QString::number(Bilder)}
                          + Grenzoptionen(start) + Grenzoptionen(ziel, "--bis-"));
    ASSERT_EQ(l.code, 0) << l.fehler;
    for (int k = 1; k <= Bilder; ++k) {
        // For each frame, its bound texts and itermax are computed the way the sequence computes
        // them. The frame is redrawn alone and its TIFF must be byte-identical.
        const Grenztexte t = stapel::Tieffolgebild(Texte(start), Texte(ziel), k, Bilder, 32, 24);
        const std::int32_t itermax = stapel::Folgeitermax(150, 400, k, Bilder);
        const std::string n = std::to_string(k);
        ASSERT_EQ(Starte(QStringList{"--ausgabe", Datei("a-" + n + ".png"), "--anzahlen",
                                     Datei("a-" + n + ".tif"), "--groesse", "32x24", "--itermax",
                                     QString::number(itermax)}
                         + Grenzoptionen({t.links, t.rechts, t.unten, t.oben}))
                      .code,
                  0);
        // Only the counts are compared here.
        EXPECT_EQ(Inhalt(Datei("f-" + n + ".tif")), Inhalt(Datei("a-" + n + ".tif"))) << k;
    }
    WieDasOrakel(pruefbild::Anzahlen(Datei("f-5.tif"), 32, 24), ziel, 32, 24, 400);
}

// 0.3 and 0.3 + 1e-25 are the same extended number: the width is decided
// by the texts.
TEST_F(Tiefstapel, SequenceToAViewNarrowerThanTheExtendedFormat)
{
    // The start bounds are the defaults; only the target is 10^-25 wide.
    const Lauf l =
        Starte({"--ausgabe", Datei("s-%d.png"), "--groesse", "16x12", "--itermax", "50", "--bilder",
                "2", "--bis-links", "0.3", "--bis-rechts", "0.3000000000000000000000001",
                "--bis-unten", "0.5", "--bis-oben", "0.500000000000000000000000075"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(Dateien(), QStringList({"s-1.png", "s-2.png"}));
}

// Bounds of 300 digits: read exactly. The last 280 of them lie below what
// the extended grid resolves, so the picture is that of the first 20.
TEST_F(Tiefstapel, BoundsOf300DigitsAreAccepted)
{
    // 300 digits: 1, 5, 297 zeros and 1, so the value is 1e-299 below the default -1.5.
    const std::string lang = "-1.5" + std::string(297, '0') + "1";
    ASSERT_EQ(std::count_if(lang.begin(), lang.end(), [](char z) { return z >= '0' && z <= '9'; }),
              300);
    ASSERT_EQ(Starte({"--ausgabe", Datei("lang.png"), "--groesse", "40x30", "--links",
                      QString::fromStdString(lang)})
                  .code,
              0);
    // kurz uses the default left bound, -1.5.
    ASSERT_EQ(Starte({"--ausgabe", Datei("kurz.png"), "--groesse", "40x30"}).code, 0);
    EXPECT_EQ(Inhalt(Datei("lang.png")), Inhalt(Datei("kurz.png")));
}

// Shallow ends: the MPFR frames agree with the 80-bit ones to within the
// thousandth of a pixel that the texts keep.
TEST(Tieffolge, FramesOfShallowEndsAreThoseOfTheExtendedFormula)
{
    const Grenztexte a{"-1.5", "2.5", "-1.5", "1.5"};
    const Grenztexte b{"0.7", "0.8", "0.05", "0.125"};
    for (int k = 1; k <= 9; ++k) {
        // The expected frame comes from the long double formula on converted values, the actual
        // one from the text path converted afterwards.
        const stapel::Grenzen soll = stapel::Folgebild(stapel::Werte(a), stapel::Werte(b), k, 9);
        const stapel::Grenzen ist = stapel::Werte(stapel::Tieffolgebild(a, b, k, 9, 64, 48));
        // Just over a thousandth of the smaller pixel size. For k = 1 both sizes are 4 / 64 = 3 /
        // 48 = 0.0625, giving about 6.3e-5.
        const long double toleranz =
            std::min((soll.rechts - soll.links) / 64, (soll.oben - soll.unten) / 48) / 999;
        EXPECT_TRUE(pruef::NaheBei(ist.links, soll.links, toleranz)) << k;
        EXPECT_TRUE(pruef::NaheBei(ist.rechts, soll.rechts, toleranz)) << k;
        EXPECT_TRUE(pruef::NaheBei(ist.unten, soll.unten, toleranz)) << k;
        EXPECT_TRUE(pruef::NaheBei(ist.oben, soll.oben, toleranz)) << k;
    }
}

// From a width of 4 to 1e-60 in 11 frames: every frame (4e60)^(1/10)
// times narrower.
TEST(Tieffolge, DeepFramesShrinkByTheSameFactor)
{
    const Grenztexte a{"-1.5", "2.5", "-1.5", "1.5"};
    const pruef::tief::Grenzen z = pruef::tief::UmPunkt("0", "-1", 60);
    const Grenztexte b = Texte(z);
    for (int k = 1; k <= 11; ++k) {
        const Grenztexte t = stapel::Tieffolgebild(a, b, k, 11, 64, 48);
        // Both bounds are read at the precision the texts need before subtracting, so the tiny
        // width survives the subtraction.
        const long bits = Lesebits(t);
        const Tiefzahl breite =
            Tiefzahl::AusText(t.rechts, ".", bits) - Tiefzahl::AusText(t.links, ".", bits);
        // 2.5e-61 is 10^-60 / 4. k = 1 gives 4, and k = 11 gives 10^-60.
        const long double soll = 4 * std::pow(2.5e-61L, (k - 1) / 10.0L);
        const long double verhaeltnis = breite.Langdouble() / soll;
        // The ratio to the geometric width must be within 1e-4 of 1.
        EXPECT_TRUE(pruef::NaheBei(verhaeltnis, 1, 1e-4L)) << k;
    }
}

TEST(Folgeitermax, RisesGeometricallyFromEndToEnd)
{
    // 100 * 8^(1/3) = 200, 100 * 8^(2/3) = 400 exactly; 10 * 3^(1/2) = 17.32.
    EXPECT_EQ(stapel::Folgeitermax(100, 800, 1, 4), 100);
    EXPECT_EQ(stapel::Folgeitermax(100, 800, 2, 4), 200);
    EXPECT_EQ(stapel::Folgeitermax(100, 800, 3, 4), 400);
    EXPECT_EQ(stapel::Folgeitermax(100, 800, 4, 4), 800);
    // 17.32 gives 17 here. Together with 24.66 and 60.82 becoming 25 and 61 in the sequence test,
    // this shows rounding to nearest, not truncation.
    EXPECT_EQ(stapel::Folgeitermax(10, 30, 2, 3), 17);
    // Falling too: 30 * (10 / 30)^(1/2) = 17.32.
    EXPECT_EQ(stapel::Folgeitermax(30, 10, 2, 3), 17);
}

} // namespace
} // namespace fraktal
