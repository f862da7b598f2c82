/*
 * Runs the batch command line through Starte and checks what each run leaves: exit code, standard
 * error, standard output and the files written into a temporary folder. Pictures are read back
 * with Bild and compared with Einfach, the plain loop, drawn for the parameters the options should
 * produce. Byte comparisons through Inhalt show that frames picked with --nur equal the same
 * frames of a full sequence. A parameterised suite lists bad command lines with the exit code and
 * first message line each must give, and checks that no file is left behind. Each fixture owns its
 * own QTemporaryDir, so Dateien sees only what that test's runs wrote.
 */
#include "fraktal/Stapellauf.h"
#include "Lauf.h"

#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"
#include "pruef/Tabellen.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Pngbild.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace fraktal {
namespace {

using pruefstapel::Lauf;
using pruefstapel::Starte;

using pruefbild::Bild;
using pruefbild::Einfach;

// Reads a whole file for byte-for-byte comparison. A file that cannot be opened fails the current
// test with its name and yields an empty array.
QByteArray Inhalt(const QString& datei)
{
    QFile f(datei);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    return f.readAll();
}

// Fixture giving each test a fresh temporary folder, which is removed when the fixture is
// destroyed.
class Stapel : public testing::Test {
protected:
    // Builds a path inside the folder from a Latin-1 name. Printf patterns such as %02d in the
    // name reach the program unchanged.
    QString Datei(const char* name) const { return ordner_.filePath(QString::fromLatin1(name)); }
    // Lists regular files only, so the folder's own entries never appear. The expectations below
    // read this list as sorted by name.
    QStringList Dateien() const { return QDir(ordner_.path()).entryList(QDir::Files); }

    QTemporaryDir ordner_;
};

// The window draws its start picture with these settings into its 800 x 600
// picture through Zeichnen, which equals the plain loop.
TEST_F(Stapel, DefaultPictureIsTheWindowsStartPicture)
{
    // Only --ausgabe is given, so every other setting must come from the program's defaults.
    const Lauf l = Starte({QStringLiteral("--ausgabe"), Datei("start.png")});
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    // The expected parameters are built as the comment above says the window builds them: the
    // standard view with its start values set.
    Zeichenparameter p = pruef::Standardansicht();
    SetzeStartwerte(p);
    // Grad2 is the function type expected when --typ is absent.
    EXPECT_TRUE(Bild(Datei("start.png"), 800, 600) == Einfach(p, Funktionstyp::Grad2, 800, 600));
}

TEST_F(Stapel, EveryOptionReachesThePicture)
{
    // Each option uses a different number or colour spelling: decimal comma or point, an exponent,
    // a $ hex integer, lower-case colour names, $BBGGRR, 0x and plain decimal colours.
    const Lauf l = Starte({"--ausgabe",       Datei("b.png"),
                           "--groesse",       "241x173",
                           "--links",         "-0,9",
                           "--rechts",        "0.3",
                           "--unten",         "-0,45",
                           "--oben",          "4.5e-1",
                           "--itermax",       "$40",
                           "--typ",           "3",
                           "--hoehenlinien",  "3",
                           "--bereich1",      "60",
                           "--bereich2",      "30",
                           "--bereich3",      "12",
                           "--bereich1farbe", "clblue",
                           "--bereich2farbe", "clAqua",
                           "--bereich3farbe", "$0080FF",
                           "--zwischenfarbe", "0x123456",
                           "--farbe1",        "clWhite",
                           "--farbe2",        "65280"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    Zeichenparameter p = pruef::Ansicht(-0.9L, 0.3L, -0.45L, 0.45L, 64);
    p.farben.Hoehenlinien = 3;
    p.farben.Bereich1 = 60;
    p.farben.Bereich2 = 30;
    p.farben.Bereich3 = 12;
    // "clblue" was given in lower case, so colour names must be matched without regard to case.
    p.farben.Bereich1Farbe = clBlue;
    p.farben.Bereich2Farbe = clAqua;
    p.farben.Bereich3Farbe = 0x0080FF;
    p.farben.Zwischenfarbe = 0x123456;
    p.farben.Farbe1 = clWhite;
    // 65280 is 0x00FF00, the value the program must take as clLime.
    p.farben.Farbe2 = clLime;
    EXPECT_TRUE(Bild(Datei("b.png"), 241, 173) == Einfach(p, Funktionstyp::Grad4, 241, 173));
}

// Wide enough that the picture takes two bands of rows.
TEST_F(Stapel, PictureOfSeveralBandsIsThePlainPicture)
{
    const Lauf l = Starte({"--ausgabe", Datei("breit.png"), "--groesse", "4099x1101", "--itermax",
                           "9", "--typ", "6", "--still"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    const Zeichenparameter p = pruef::Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 9);
    EXPECT_TRUE(Bild(Datei("breit.png"), 4099, 1101)
                == Einfach(p, Funktionstyp::Exponential, 4099, 1101));
}

TEST_F(Stapel, SequenceEndsAreTheTwoViewsAndNurDrawsTheSameFrames)
{
    // Options shared by the full run and the --nur runs. Start bounds use decimal commas, target
    // bounds points.
    const QStringList folge{"--groesse",   "64x48", "--itermax",   "60",   "--bilder",     "5",
                            "--links",     "-1,5",  "--rechts",    "2,5",  "--unten",      "-1,5",
                            "--oben",      "1,5",   "--bis-links", "0.7",  "--bis-rechts", "0.8",
                            "--bis-unten", "0.05",  "--bis-oben",  "0.125"};
    // %02d zero-pads the frame number, so five frames give ganz-01 to ganz-05.
    ASSERT_EQ(Starte(QStringList{"--ausgabe", Datei("ganz-%02d.png")} + folge).code, 0);
    EXPECT_EQ(
        Dateien(),
        QStringList({"ganz-01.png", "ganz-02.png", "ganz-03.png", "ganz-04.png", "ganz-05.png"}));
    // The first frame is exactly the start view and the last exactly the target view, both at
    // itermax 60.
    EXPECT_TRUE(
        Bild(Datei("ganz-01.png"), 64, 48)
        == Einfach(pruef::Ansicht(-1.5L, 2.5L, -1.5L, 1.5L, 60), Funktionstyp::Grad2, 64, 48));
    EXPECT_TRUE(
        Bild(Datei("ganz-05.png"), 64, 48)
        == Einfach(pruef::Ansicht(0.7L, 0.8L, 0.05L, 0.125L, 60), Funktionstyp::Grad2, 64, 48));

    ASSERT_EQ(Starte(QStringList{"--ausgabe", Datei("nur-%d.png"), "--nur", "3"} + folge).code, 0);
    ASSERT_EQ(Starte(QStringList{"--ausgabe", Datei("nur-%d.png"), "--nur", "4-5"} + folge).code,
              0);
    EXPECT_EQ(Dateien().filter(QStringLiteral("nur-")),
              QStringList({"nur-3.png", "nur-4.png", "nur-5.png"}));
    // Frame k drawn alone must be byte-identical to frame k of the full run. Only the names
    // differ, by zero-padding.
    for (const char* k : {"3", "4", "5"})
        EXPECT_EQ(Inhalt(Datei(("nur-" + std::string(k) + ".png").c_str())),
                  Inhalt(Datei(("ganz-0" + std::string(k) + ".png").c_str())))
            << k;
}

// The last two frames of the longest sequence: exactly those two files.
TEST_F(Stapel, LongestSequenceEndsAtItsLastFrame)
{
    // 1x1 and --still keep the run cheap. Only frames 999999 and 1000000 of the million-frame
    // sequence are written, and %d has no padding.
    const Lauf l = Starte({"--ausgabe", Datei("f%d.png"), "--groesse", "1x1", "--still", "--bilder",
                           "1000000", "--nur", "999999-1000000", "--bis-links", "0", "--bis-rechts",
                           "1", "--bis-unten", "0", "--bis-oben", "0,75"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    // Name order puts f1000000 first, because its second character '1' sorts before '9'.
    EXPECT_EQ(Dateien(), QStringList({"f1000000.png", "f999999.png"}));
}

TEST_F(Stapel, ProgressOnlyOnATerminalAndNotWhenStill)
{
    // 40x30 gives 30 rows, so the progress counts rows up to 30.
    const QStringList bild{"--ausgabe", Datei("f.png"), "--groesse", "40x30"};
    // The second argument of Starte is true for the run treated as a terminal and false for the
    // one that is not.
    const Lauf terminal = Starte(bild, true);
    ASSERT_EQ(terminal.code, 0);
    // Each progress line starts with a carriage return so it overwrites the previous one. The
    // first must show 0 % and the last 100 %.
    EXPECT_NE(terminal.fehler.find("\r0 %  0 von 30 Zeilen"), std::string::npos) << terminal.fehler;
    EXPECT_NE(terminal.fehler.find("\r100 %  30 von 30 Zeilen"), std::string::npos)
        << terminal.fehler;
    // The final newline moves past the last progress line.
    EXPECT_EQ(terminal.fehler.back(), '\n');
    // No progress text at all without a terminal, or with --still even on one.
    EXPECT_EQ(Starte(bild, false).fehler, "");
    EXPECT_EQ(Starte(bild + QStringList{"--still"}, true).fehler, "");
}

TEST_F(Stapel, HelpAndVersion)
{
    const Lauf hilfe = Starte({"--help"});
    EXPECT_EQ(hilfe.code, 0);
    // rfind with position 0 can only match at the start, so this checks that the help begins with
    // the usage line.
    EXPECT_EQ(hilfe.aus.rfind("Aufruf: ruridoduzadezuri", 0), 0u) << hilfe.aus;
    for (const char* option :
         {"--ausgabe DATEI", "--groesse BREITExHOEHE", "--bis-oben ZAHL", "--nur K oder K-L",
          "Vorgabe clMedGray", "Vorgabe -1,5", "Zoomfolge aus N Bildern (2 bis 1000000)"})
        EXPECT_NE(hilfe.aus.find(option), std::string::npos) << option;
    // The short form -h must print exactly the same text.
    EXPECT_EQ(Starte({"-h"}).aus, hilfe.aus);
    const Lauf version = Starte({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.aus, "Ruridoduzadezuri 5.3\n");
    // Neither help nor version writes a file.
    EXPECT_EQ(Dateien(), QStringList());
}

struct Schlecht {
    const char* name;
    QStringList argumente; // "@" stands for the output file
    // Expected exit code: 2 for command-line errors, 1 for failures while drawing or writing, as
    // the cases show.
    int code;
    const char* meldung; // the first line of standard error
};

// Makes gtest print only the case name instead of the raw bytes of the struct.
void PrintTo(const Schlecht& s, std::ostream* os) { *os << s.name; }

class SchlechteBefehlszeile : public testing::TestWithParam<Schlecht> { };

// The message and exit code, and no file left behind.
TEST_P(SchlechteBefehlszeile, GermanMessageExitCodeAndNoFile)
{
    // Each case gets its own folder, so a file left by one case cannot hide or cause a failure in
    // another.
    const QTemporaryDir ordner;
    QStringList argumente = GetParam().argumente;
    // '@' becomes "<folder>/bild". So "@.png" is bild.png in the folder, and "@/fehlt.png" lies
    // under a folder "bild" that does not exist.
    for (QString& a : argumente)
        a.replace(QLatin1Char('@'), ordner.path() + QStringLiteral("/bild"));
    const Lauf l = Starte(argumente);
    EXPECT_EQ(l.code, GetParam().code);
    // The same substitution in the expected message, because many messages quote the file name.
    const QString meldung = QString::fromUtf8(GetParam().meldung)
                                .replace(QLatin1Char('@'), ordner.path() + QStringLiteral("/bild"));
    // Only the first line of standard error is compared. Without a newline, find returns npos and
    // substr takes the whole text.
    EXPECT_EQ(l.fehler.substr(0, l.fehler.find('\n')), meldung.toStdString());
    EXPECT_EQ(l.aus, "");
    // Hidden files are listed too, so a hidden temporary file left by a failed run also counts as
    // left behind.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A valid five-frame sequence of twelve entries; the cases below alter it. replaceInStrings
// changes every 5, so --bis-oben 0,75 also becomes 0,71 or 0,71000001, and the target stays valid
// either way.
const QStringList Folge5{"--ausgabe",    "@-%d.png", "--bilder",    "5", "--bis-links", "0",
                         "--bis-rechts", "1",        "--bis-unten", "0", "--bis-oben",  "0,75"};

// Derived cases: Folge5.mid(0, 10) drops the last pair, --bis-oben and 0,75. The appended
// --bis-rechts 0 must win over the earlier 1, giving width 0. --oben -2 lies below the default
// --unten -1,5, so the start view is flipped and the target is not. 65536 is one past 65535,
// $1000000 one past $FFFFFF, and -2147483648 is the smallest 32-bit integer, which must fail the 0
// to 100 range, not parsing.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SchlechteBefehlszeile,
    testing::Values(
        Schlecht{"OhneAusgabe",
                 {"--links", "1"},
                 2,
                 "Ohne Fenster braucht das Programm --ausgabe DATEI.png."},
        Schlecht{"UnbekannteOption",
                 {"--ausgabe", "@.png", "--farbe", "clRed"},
                 2,
                 "Unbekannte Option '--farbe'"},
        Schlecht{"WertFehlt",
                 {"--ausgabe", "@.png", "--itermax"},
                 2,
                 "Der Option '--itermax' fehlt der Wert."},
        Schlecht{"SchalterMitWert",
                 {"--ausgabe", "@.png", "--still=ja"},
                 2,
                 "Die Option '--still' nimmt keinen Wert."},
        Schlecht{"ArgumentOhneOption",
                 {"--ausgabe", "@.png", "ansicht.txt"},
                 2,
                 "Unerwartetes Argument 'ansicht.txt'"},
        Schlecht{"GroesseOhneHoehe",
                 {"--ausgabe", "@.png", "--groesse", "800"},
                 2,
                 "'800' ist keine gültige Größe (BREITExHOEHE, z. B. 800x600)"},
        Schlecht{"GroesseNull",
                 {"--ausgabe", "@.png", "--groesse", "0x600"},
                 2,
                 "'0x600' ist keine gültige Größe (BREITExHOEHE, z. B. 800x600)"},
        Schlecht{"GroesseUeberPngGrenze",
                 {"--ausgabe", "@.png", "--groesse", "100x65536"},
                 2,
                 "Die Größe '100x65536' ist zu groß: Breite und Höhe sind höchstens 65535 Pixel "
                 "(die Grenze des PNG-Formats)"},
        Schlecht{"LinksKeineZahl",
                 {"--ausgabe", "@.png", "--links", "-1,5x"},
                 2,
                 "'-1,5x' ist kein gültiger Gleitkommawert."},
        Schlecht{"ObenLeer",
                 {"--ausgabe", "@.png", "--oben", ""},
                 2,
                 "'' ist kein gültiger Gleitkommawert."},
        Schlecht{"KommaUndPunkt",
                 {"--ausgabe", "@.png", "--rechts", "1,5.2"},
                 2,
                 "'1,5.2' ist kein gültiger Gleitkommawert."},
        Schlecht{"ItermaxMitKomma",
                 {"--ausgabe", "@.png", "--itermax", "1,5"},
                 2,
                 "'1,5' ist kein gültiger Integerwert."},
        Schlecht{"ItermaxNull",
                 {"--ausgabe", "@.png", "--itermax", "0"},
                 2,
                 "itermax muss mindestens 1 sein."},
        Schlecht{"TypSieben",
                 {"--ausgabe", "@.png", "--typ", "7"},
                 2,
                 "Funktionstyp 7 ist unbekannt (erlaubt sind 1 bis 6)"},
        Schlecht{"BereichKeineZahl",
                 {"--ausgabe", "@.png", "--bereich2", "zehn"},
                 2,
                 "'zehn' ist kein gültiger Integerwert."},
        Schlecht{"HoehenlinienUeber100",
                 {"--ausgabe", "@.png", "--hoehenlinien", "101"},
                 2,
                 "Der Wert 101 von '--hoehenlinien' ist keine ganze Zahl von 0 bis 100."},
        Schlecht{"Bereich1KleinsteZahl",
                 {"--ausgabe", "@.png", "--bereich1", "-2147483648"},
                 2,
                 "Der Wert -2147483648 von '--bereich1' ist keine ganze Zahl von 0 bis 100."},
        Schlecht{"Bereich2Gross",
                 {"--ausgabe", "@.png", "--bereich2", "99999"},
                 2,
                 "Der Wert 99999 von '--bereich2' ist keine ganze Zahl von 0 bis 100."},
        Schlecht{"Bereich3Negativ",
                 {"--ausgabe", "@.png", "--bereich3", "-1"},
                 2,
                 "Der Wert -1 von '--bereich3' ist keine ganze Zahl von 0 bis 100."},
        Schlecht{"AnsichtFehlt",
                 {"--ausgabe", "@.png", "--ansicht", "@-fehlt.ansicht"},
                 2,
                 "Die Datei '@-fehlt.ansicht' lässt sich nicht öffnen: Datei oder Verzeichnis "
                 "nicht gefunden."},
        Schlecht{"AusgabeOrdnerFehlt",
                 {"--ausgabe", "@/fehlt.png"},
                 1,
                 "Die Datei '@/fehlt.png' kann nicht geschrieben werden (Datei oder Verzeichnis "
                 "nicht gefunden)"},
        Schlecht{"Systemfarbe",
                 {"--ausgabe", "@.png", "--farbe1", "clBtnFace"},
                 2,
                 "'clBtnFace' ist keine gültige Farbe (ein Name wie clYellow oder eine Zahl "
                 "$BBGGRR von $000000 bis $FFFFFF)"},
        Schlecht{"FarbeZuGross",
                 {"--ausgabe", "@.png", "--zwischenfarbe", "$1000000"},
                 2,
                 "'$1000000' ist keine gültige Farbe (ein Name wie clYellow oder eine Zahl "
                 "$BBGGRR von $000000 bis $FFFFFF)"},
        Schlecht{"ZielOhneFolge",
                 {"--ausgabe", "@.png", "--bis-links", "0"},
                 2,
                 "Die Option '--bis-links' gilt nur für eine Zoomfolge (--bilder)"},
        Schlecht{"NurOhneFolge",
                 {"--ausgabe", "@.png", "--nur", "2"},
                 2,
                 "Die Option '--nur' gilt nur für eine Zoomfolge (--bilder)"},
        Schlecht{"EinBild", QStringList(Folge5).replaceInStrings("5", "1"), 2,
                 "Eine Zoomfolge hat mindestens 2 Bilder."},
        // Only the last frame asked for: a run that took the count would
        // write one file.
        Schlecht{"MehrBilderAlsErlaubt",
                 QStringList(Folge5).replaceInStrings("5", "1000001")
                     + QStringList{"--nur", "1000001", "--groesse", "1x1"},
                 2, "Eine Zoomfolge hat höchstens 1000000 Bilder, nicht 1000001."},
        Schlecht{"ZielUnvollstaendig", Folge5.mid(0, 10), 2, "Für die Zoomfolge fehlt --bis-oben."},
        Schlecht{"NameOhneNummer", QStringList(Folge5).replaceInStrings("-%d", ""), 2,
                 "Der Dateiname '@.png' braucht für eine Zoomfolge genau eine Bildnummer wie in "
                 "bild-%04d.png."},
        Schlecht{"NameMitZweiNummern", QStringList(Folge5).replaceInStrings("-%d", "-%d-%d"), 2,
                 "Der Dateiname '@-%d-%d.png' braucht für eine Zoomfolge genau eine Bildnummer "
                 "wie in bild-%04d.png."},
        Schlecht{"NurHinterDemEnde", Folge5 + QStringList{"--nur", "6"}, 2,
                 "'6' ist keine gültige Bildauswahl: --nur K oder K-L mit 1 <= K <= L <= 5."},
        Schlecht{"NurRueckwaerts", Folge5 + QStringList{"--nur", "4-2"}, 2,
                 "'4-2' ist keine gültige Bildauswahl: --nur K oder K-L mit 1 <= K <= L <= 5."},
        Schlecht{"ZielOhneBreite", Folge5 + QStringList{"--bis-rechts", "0"}, 2,
                 "Für eine Zoomfolge brauchen beide Ansichten eine Breite und eine Höhe "
                 "ungleich null."},
        Schlecht{"ZielGespiegelt", Folge5 + QStringList{"--oben", "-2"}, 2,
                 "Für eine Zoomfolge müssen beide Ansichten gleich gespiegelt sein."},
        Schlecht{"AnzahlenAlsPng",
                 {"--ausgabe", "@.png", "--anzahlen", "@-anzahl.png"},
                 2,
                 "Die Anzahldatei '@-anzahl.png' braucht die Endung .tif oder .tiff."},
        Schlecht{"AnzahlenOhneNummer", Folge5 + QStringList{"--anzahlen", "@.tif"}, 2,
                 "Der Dateiname '@.tif' braucht für eine Zoomfolge genau eine Bildnummer wie in "
                 "bild-%04d.png."},
        Schlecht{"BisItermaxNull", Folge5 + QStringList{"--bis-itermax", "0"}, 2,
                 "Der Wert von --bis-itermax muss mindestens 1 sein."},
        Schlecht{"BisItermaxOhneFolge",
                 {"--ausgabe", "@.png", "--bis-itermax", "500"},
                 2,
                 "Die Option '--bis-itermax' gilt nur für eine Zoomfolge (--bilder)"},
        // 1e-25 wide: deep, where the exponential function is not drawn.
        Schlecht{"TiefExponentiell",
                 {"--ausgabe", "@.png", "--anzahlen", "@.tif", "--typ", "6", "--groesse", "16x12",
                  "--links", "0.5", "--rechts", "0.5000000000000000000000001", "--unten", "0.1",
                  "--oben", "0.100000000000000000000000075"},
                 1,
                 "So tief zeichnet das Programm nur die Potenzen z² bis z⁶, nicht die "
                 "Exponentialfunktion."},
        // The step dx overflows before the first point.
        Schlecht{"UeberlaufBeimZeichnen",
                 {"--ausgabe", "@.png", "--links", "-1e4932", "--rechts", "1e4932"},
                 1,
                 "Gleitkommaüberlauf."},
        Schlecht{"UeberlaufImOberenBand",
                 {"--ausgabe", "@.png", "--oben", "3e2467", "--unten", "0", "--groesse", "30x60"},
                 1,
                 "Gleitkommaüberlauf."}),
    pruef::Zeilenname<Schlecht>);

// The folder /gibt-es-nicht is assumed absent at the root. Only the message's prefix is compared,
// since the reason in brackets comes from the system.
TEST(SchlechteBefehlszeile, FileThatCannotBeCreatedExitsWithOne)
{
    const Lauf l = Starte({"--ausgabe", "/gibt-es-nicht/bild.png"});
    EXPECT_EQ(l.code, 1);
    EXPECT_EQ(
        l.fehler.rfind("Die Datei '/gibt-es-nicht/bild.png' kann nicht geschrieben werden (", 0),
        0u)
        << l.fehler;
}

} // namespace
} // namespace fraktal
