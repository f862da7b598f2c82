#include "Lauf.h"
#include "Pngbild.h"

#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Zeichenparameter.h"
#include "pruef/Ansicht.h"
#include "pruef/Relativbild.h"
#include "pruef/Tabellen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fraktal {
namespace {

using pruefstapel::Lauf;
using pruefstapel::Starte;

struct Fall {
    const char* name;
    QStringList optionen; // "@" is the view file
    QByteArray ansicht;   // written to the view file when not empty
    Zeichenparameter p;   // what the picture must show
    Funktionstyp typ;
    bool relativ; // n0 above 0 expected, so the picture differs from the classic one
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

Zeichenparameter Relativ(Zeichenparameter p)
{
    p.farben.SchwellenRelativ = true;
    return p;
}

Zeichenparameter Seepferdchen()
{
    Zeichenparameter p = pruef::Ansicht(0.73L, 0.77L, 0.085L, 0.115L, 300);
    p.farben.Bereich1 = 60;
    p.farben.Bereich2 = 40;
    p.farben.Bereich3 = 25;
    p.farben.Hoehenlinien = 10;
    return Relativ(p);
}

Zeichenparameter StartMitItermax(std::int32_t itermax)
{
    Zeichenparameter p = pruef::Standardansicht();
    SetzeStartwerte(p);
    p.itermax = itermax;
    return p;
}

class Schwellen : public testing::TestWithParam<Fall> { };

// The picture of each way to ask for thresholds relative to the picture is
// the plain loop's counts coloured by the rules for their n0.
TEST_P(Schwellen, BildFolgtDenSchwellenDesBildes)
{
    const Fall& f = GetParam();
    const QTemporaryDir ordner;
    const QString ansicht = ordner.filePath(QStringLiteral("v.ansicht"));
    if (!f.ansicht.isEmpty()) {
        QFile datei(ansicht);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(f.ansicht);
    }
    QStringList argumente{"--ausgabe", ordner.filePath(QStringLiteral("b.png")), "--groesse",
                          "96x72"};
    for (QString o : f.optionen)
        argumente.append(o.replace(QLatin1Char('@'), ansicht));
    const Lauf l = Starte(argumente);
    ASSERT_EQ(l.code, 0) << l.fehler;
    const std::vector<Farbwert> bild =
        pruefbild::Bild(ordner.filePath(QStringLiteral("b.png")), 96, 72);
    EXPECT_TRUE(bild == pruef::Relativbild(f.p, f.typ, 96, 72));
    const bool verschieden = bild != pruefbild::Einfach(f.p, f.typ, 96, 72);
    EXPECT_EQ(verschieden, f.relativ);
    if (f.relativ) {
        EXPECT_GT(pruef::RelativesN0(f.p, f.typ, 96, 72), 0);
    }
}

const QByteArray Kopf = "Ruridoduzadezuri-Ansicht\nFassung=1\n";

INSTANTIATE_TEST_SUITE_P(
    Faelle, Schwellen,
    testing::Values(
        Fall{"OhneOptionKlassisch", {}, {}, StartMitItermax(100), Funktionstyp::Grad2, false},
        Fall{"StartRelativ",
             {"--schwellen-relativ"},
             {},
             Relativ(StartMitItermax(100)),
             Funktionstyp::Grad2,
             true},
        Fall{"SeepferdchenRelativ",
             {"--schwellen-relativ", "--links", "0,73", "--rechts", "0,77", "--unten", "0,085",
              "--oben", "0,115", "--itermax", "300", "--bereich1", "60", "--bereich2", "40",
              "--bereich3", "25", "--hoehenlinien", "10"},
             {},
             Seepferdchen(),
             Funktionstyp::Grad2,
             true},
        Fall{"AusDerAnsichtsdatei",
             {"--ansicht", "@"},
             Kopf
                 + "links=0.73\nrechts=0.77\nunten=0.085\noben=0.115\nitermax=300\n"
                   "Bereich1=60\nBereich2=40\nBereich3=25\nHoehenlinien=10\nSchwellenRelativ=1\n",
             Seepferdchen(),
             Funktionstyp::Grad2,
             true},
        Fall{"LueckenhafteAnsichtsdatei",
             {"--ansicht", "@"},
             Kopf + "itermax=50\nSchwellenRelativ=1\n",
             Relativ(StartMitItermax(50)),
             Funktionstyp::Grad2,
             true},
        Fall{"AnsichtsdateiAusOptionAn",
             {"--ansicht", "@", "--schwellen-relativ"},
             Kopf + "itermax=50\nSchwellenRelativ=0\n",
             Relativ(StartMitItermax(50)),
             Funktionstyp::Grad2,
             true},
        Fall{"Grad3Relativ",
             {"--schwellen-relativ", "--typ", "2", "--itermax", "60"},
             {},
             Relativ(StartMitItermax(60)),
             Funktionstyp::Grad3,
             true}),
    pruef::Zeilenname<Fall>);

// 65535 columns take bands of 64 rows: two bands. In the top one every |c|
// stays below sqrt(10), so no point escapes at its first step; the bottom
// one reaches |c| > 3,2, where they do (n0 = 1). So n0 must come from the
// whole picture before the first row is written: the points are counted
// twice, as the progress says.
TEST(SchwellenInBaendern, N0KommtAusDemGanzenBild)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("breit.png"));
    const Lauf l =
        Starte({"--ausgabe", datei, "--groesse", "65535x70", "--links", "-0,5", "--rechts", "0,5",
                "--unten", "-3,4", "--oben", "0", "--itermax", "30", "--schwellen-relativ"},
               true);
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_NE(l.fehler.find("100 %  140 von 140 Zeilen"), std::string::npos) << l.fehler;
    const Zeichenparameter p = Relativ(pruef::Ansicht(-0.5L, 0.5L, -3.4L, 0, 30));
    EXPECT_EQ(pruef::RelativesN0(p, Funktionstyp::Grad2, 65535, 70), 1);
    const Zeichenparameter oben = Relativ(pruef::Ansicht(-0.5L, 0.5L, -3.4L * 64 / 70, 0, 30));
    EXPECT_GT(pruef::RelativesN0(oben, Funktionstyp::Grad2, 65535, 64), 1);
    EXPECT_TRUE(pruefbild::Bild(datei, 65535, 70)
                == pruef::Relativbild(p, Funktionstyp::Grad2, 65535, 70));
}

// Each frame of a sequence by its own n0: the first and the last frame are
// the two views drawn alone.
TEST(SchwellenInFolgen, JedesBildNachSeinemN0)
{
    const QTemporaryDir ordner;
    const Lauf l =
        Starte({"--ausgabe", ordner.filePath(QStringLiteral("f-%d.png")), "--groesse", "64x48",
                "--itermax", "200", "--bilder", "3", "--bis-links", "0.73", "--bis-rechts", "0.77",
                "--bis-unten", "0.085", "--bis-oben", "0.115", "--schwellen-relativ"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    const Zeichenparameter erstes = Relativ(StartMitItermax(200));
    Zeichenparameter letztes = erstes;
    letztes.links = 0.73L;
    letztes.rechts = 0.77L;
    letztes.unten = 0.085L;
    letztes.oben = 0.115L;
    EXPECT_TRUE(pruefbild::Bild(ordner.filePath(QStringLiteral("f-1.png")), 64, 48)
                == pruef::Relativbild(erstes, Funktionstyp::Grad2, 64, 48));
    EXPECT_TRUE(pruefbild::Bild(ordner.filePath(QStringLiteral("f-3.png")), 64, 48)
                == pruef::Relativbild(letztes, Funktionstyp::Grad2, 64, 48));
    EXPECT_GT(pruef::RelativesN0(letztes, Funktionstyp::Grad2, 64, 48),
              pruef::RelativesN0(erstes, Funktionstyp::Grad2, 64, 48));
}

TEST(SchwellenHilfe, NenntDieOption)
{
    const Lauf l = Starte({"--help"});
    ASSERT_EQ(l.code, 0);
    EXPECT_NE(l.aus.find("--schwellen-relativ"), std::string::npos);
    EXPECT_NE(l.aus.find("Schwellen relativ zum Bild"), std::string::npos);
    const Lauf wert = Starte({"--ausgabe", "x.png", "--schwellen-relativ=1"});
    EXPECT_EQ(wert.code, 2);
    EXPECT_NE(wert.fehler.find("Die Option '--schwellen-relativ' nimmt keinen Wert"),
              std::string::npos)
        << wert.fehler;
}

} // namespace
} // namespace fraktal
