#include "Ansichtsdatei.h"
#include "fraktal/Ansicht.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Stapellauf.h"
#include "fraktal/Zeichenparameter.h"
#include "fraktal/ZeichnenEinfach.h"
#include "pruef/Ansicht.h"
#include "pruef/Tabellen.h"

#include <QBuffer>
#include <QByteArray>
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

struct Lauf {
    int code;
    std::string fehler;
};

Lauf Starte(const QStringList& argumente)
{
    std::ostringstream aus;
    std::ostringstream fehler;
    const int code = Stapellauf(argumente, aus, fehler, false);
    return {code, fehler.str()};
}

using pruefbild::Bild;
using pruefbild::Einfach;

// A cubic view with every field away from the start picture, written by
// hand in file notation.
const QByteArray Grad3Text = "Ruridoduzadezuri-Ansicht\nFassung=1\nFunktionstyp=2\nlinks=-1.25\n"
                             "rechts=0.75\nunten=-0.5\noben=1\nitermax=$28\nHoehenlinien=5\n"
                             "Bereich1=20\nBereich2=15\nBereich3=10\nBereich1Farbe=0000FFFF\n"
                             "Bereich2Farbe=000000FF\nBereich3Farbe=00008000\n"
                             "Zwischenfarbe=00F0FBFF\nFarbe1=00C0C0C0\nFarbe2=00808080\n";

// The same view as settings.
Zeichenparameter Grad3Parameter()
{
    Zeichenparameter p = pruef::Ansicht(-1.25L, 0.75L, -0.5L, 1.0L, 40);
    p.farben.Hoehenlinien = 5;
    p.farben.Bereich1 = 20;
    p.farben.Bereich2 = 15;
    p.farben.Bereich3 = 10;
    p.farben.Bereich1Farbe = clYellow;
    p.farben.Bereich2Farbe = clRed;
    p.farben.Bereich3Farbe = clGreen;
    p.farben.Zwischenfarbe = clCream;
    p.farben.Farbe1 = clSilver;
    p.farben.Farbe2 = clGray;
    return p;
}

QByteArray Ersetze(QByteArray text, const char* alt, const char* neu)
{
    return text.replace(QByteArray(alt), QByteArray(neu));
}

class Ansichtsdatei : public testing::Test {
protected:
    QString Datei(const char* name) const { return ordner_.filePath(QString::fromLatin1(name)); }

    QString Schreibe(const char* name, const QByteArray& inhalt) const
    {
        QFile f(Datei(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }

    QTemporaryDir ordner_;
};

TEST_F(Ansichtsdatei, ViewFileDrawsWhatTheSingleOptionsDraw)
{
    const QString ansicht = Schreibe("grad3.ansicht", Grad3Text);
    ASSERT_EQ(
        Starte({"--ausgabe", Datei("datei.png"), "--groesse", "97x61", "--ansicht", ansicht}).code,
        0);
    const Lauf einzeln = Starte({"--ausgabe",       Datei("einzeln.png"),
                                 "--groesse",       "97x61",
                                 "--typ",           "2",
                                 "--links",         "-1,25",
                                 "--rechts",        "0,75",
                                 "--unten",         "-0,5",
                                 "--oben",          "1",
                                 "--itermax",       "40",
                                 "--hoehenlinien",  "5",
                                 "--bereich1",      "20",
                                 "--bereich2",      "15",
                                 "--bereich3",      "10",
                                 "--bereich1farbe", "clYellow",
                                 "--bereich2farbe", "clRed",
                                 "--bereich3farbe", "clGreen",
                                 "--zwischenfarbe", "clCream",
                                 "--farbe1",        "clSilver",
                                 "--farbe2",        "clGray"});
    ASSERT_EQ(einzeln.code, 0) << einzeln.fehler;
    const std::vector<Farbwert> erwartet = Einfach(Grad3Parameter(), Funktionstyp::Grad3, 97, 61);
    EXPECT_TRUE(Bild(Datei("datei.png"), 97, 61) == erwartet);
    EXPECT_TRUE(Bild(Datei("einzeln.png"), 97, 61) == erwartet);
}

// The window's own save path writes the view into the PNG's text chunk.
TEST_F(Ansichtsdatei, PngSavedByTheWindowAndSingleOptionsGoOverIt)
{
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(Qt::black);
    SpeichereBild(Datei("gespeichert.png"), bild, TextZuAnsicht(Grad3Text.toStdString()));
    const Lauf l = Starte({"--ausgabe", Datei("neu.png"), "--groesse", "50x40", "--ansicht",
                           Datei("gespeichert.png"), "--itermax", "7", "--links", "-1"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    Zeichenparameter p = Grad3Parameter();
    p.itermax = 7;
    p.links = -1.0L;
    EXPECT_TRUE(Bild(Datei("neu.png"), 50, 40) == Einfach(p, Funktionstyp::Grad3, 50, 40));
}

// The last frame has the bounds of the --bis view; everything else stays
// that of the first view.
TEST_F(Ansichtsdatei, SequenceToAViewFileEndsExactlyThere)
{
    const QString ziel =
        Schreibe("ziel.ansicht",
                 Ersetze(Ersetze(Ersetze(Ersetze(Grad3Text, "links=-1.25", "links=0.25"),
                                         "rechts=0.75", "rechts=0.375"),
                                 "unten=-0.5", "unten=0.5"),
                         "oben=1", "oben=0.59375"));
    const QString start = Schreibe("start.ansicht", Grad3Text);
    const Lauf l = Starte({"--ausgabe", Datei("f-%d.png"), "--groesse", "40x30", "--bilder", "4",
                           "--ansicht", start, "--bis", ziel, "--itermax", "25"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    Zeichenparameter p = Grad3Parameter();
    p.itermax = 25;
    EXPECT_TRUE(Bild(Datei("f-1.png"), 40, 30) == Einfach(p, Funktionstyp::Grad3, 40, 30));
    p.links = 0.25L;
    p.rechts = 0.375L;
    p.unten = 0.5L;
    p.oben = 0.59375L;
    EXPECT_TRUE(Bild(Datei("f-4.png"), 40, 30) == Einfach(p, Funktionstyp::Grad3, 40, 30));
}

struct Schlecht {
    const char* name;
    QByteArray inhalt;     // of the file "@" in the arguments
    QStringList argumente; // "@" the view file, "&" its folder, "#" the output
    const char* meldung;   // the first line of standard error; "@" the view file, "&" its folder
};

void PrintTo(const Schlecht& s, std::ostream* os) { *os << s.name; }

class SchlechteAnsichtsdatei : public testing::TestWithParam<Schlecht> { };

// Exit code 2, the window's message, and no picture.
TEST_P(SchlechteAnsichtsdatei, GermanMessageExitCodeTwoAndNoFile)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("v.ansicht"));
    if (!GetParam().inhalt.isNull()) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().inhalt);
    }
    const QTemporaryDir ausgabe;
    QStringList argumente = GetParam().argumente;
    for (QString& a : argumente)
        a.replace(QLatin1Char('@'), datei)
            .replace(QLatin1Char('#'), ausgabe.path() + "/bild")
            .replace(QLatin1Char('&'), ordner.path());
    const Lauf l = Starte(argumente);
    EXPECT_EQ(l.code, 2);
    const QString meldung = QString::fromUtf8(GetParam().meldung)
                                .replace(QLatin1Char('@'), datei)
                                .replace(QLatin1Char('&'), ordner.path());
    EXPECT_EQ(l.fehler.substr(0, l.fehler.find('\n')), meldung.toStdString());
    EXPECT_EQ(QDir(ausgabe.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QByteArray Png()
{
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

const QStringList Ansicht1{"--ausgabe", "#.png", "--ansicht", "@"};
const QStringList Folge{"--ausgabe", "#-%d.png", "--bilder", "3", "--bis", "@"};

INSTANTIATE_TEST_SUITE_P(
    Faelle, SchlechteAnsichtsdatei,
    testing::Values(
        Schlecht{"Verzeichnis",
                 QByteArray(),
                 {"--ausgabe", "#.png", "--ansicht", "&"},
                 "Die Datei '&' lässt sich nicht öffnen: ein Verzeichnis."},
        Schlecht{"WederBildNochAnsicht", "links=1\n", Ansicht1,
                 "Die Datei 'v.ansicht' ist weder ein Bild noch eine Ansicht."},
        Schlecht{"PngOhneAnsicht", Png(), Ansicht1,
                 "Das Bild 'v.ansicht' enthält keine Ansicht; nur PNG-Bilder, die dieses "
                 "Programm gespeichert hat, tragen eine."},
        Schlecht{"NeuereFassung", Ersetze(Grad3Text, "Fassung=1", "Fassung=2"), Ansicht1,
                 "Die Ansicht hat die Fassung 2; diese Programmfassung kennt nur Ansichten bis "
                 "Fassung 1. Bitte eine neuere Programmfassung verwenden."},
        Schlecht{"KommaInDerDatei", Ersetze(Grad3Text, "unten=-0.5", "unten=-0,5"), Ansicht1,
                 "Der Wert '-0,5' von 'unten' ist keine Zahl mit Dezimalpunkt."},
        Schlecht{"Systemfarbe", Ersetze(Grad3Text, "Farbe2=00808080", "Farbe2=FF00000F"), Ansicht1,
                 "Die Ansicht verwendet eine Systemfarbe; die gibt es nur im Fenster (ohne "
                 "Fenster nur Farben $BBGGRR)"},
        Schlecht{"ZielMitFehler", Ersetze(Grad3Text, "itermax=$28\n", ""), Folge,
                 "In der Ansicht fehlt der Schlüssel 'itermax'"},
        Schlecht{"ZielDoppelt", Grad3Text, Folge + QStringList{"--bis-oben", "1"},
                 "Die Optionen '--bis' und '--bis-oben' schließen einander aus."},
        Schlecht{"ZielOhneFolge",
                 Grad3Text,
                 {"--ausgabe", "#.png", "--bis", "@"},
                 "Die Option '--bis' gilt nur für eine Zoomfolge (--bilder)"}),
    pruef::Zeilenname<Schlecht>);

} // namespace
} // namespace fraktal
