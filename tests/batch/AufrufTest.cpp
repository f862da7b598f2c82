// Which face a command line starts, and what the window takes from the
// arguments Qt leaves.

#include "fraktal/Fehler.h"
#include "fraktal/Stapellauf.h"
#include "pruef/Tabellen.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fraktal {
namespace {

// One command line and whether IstStapelaufruf must choose the run without a window for it.
struct Aufruffall {
    const char* name;
    std::vector<std::string> argumente; // without the program name
    bool ohneFenster;
};

class Aufruf : public testing::TestWithParam<Aufruffall> { };

TEST_P(Aufruf, ChoosesTheFace)
{
    // argv[0] is a fixed program name, and the case's arguments follow it.
    std::vector<std::string> texte{"ruridoduzadezuri"};
    texte.insert(texte.end(), GetParam().argumente.begin(), GetParam().argumente.end());
    // The pointers point into texte, which must stay alive and unchanged until the call; the
    // trailing nullptr mirrors the argv that main receives, and argc does not count it.
    std::vector<char*> argv;
    for (std::string& t : texte)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    EXPECT_EQ(IstStapelaufruf(static_cast<int>(texte.size()), argv.data()), GetParam().ohneFenster);
}

// The cases show the rule: --ausgabe with one or two dashes, with "=" or a separate value, and
// after other or Qt options, as well as help and version requests, choose the run without a
// window; a lone file, Qt's own options, other options without --ausgabe, unknown options, names
// that only begin like a known option and anything after "--" keep the window.
INSTANTIATE_TEST_SUITE_P(
    Befehlszeilen, Aufruf,
    testing::Values(
        Aufruffall{"Leer", {}, false}, Aufruffall{"Ausgabe", {"--ausgabe", "bild.png"}, true},
        Aufruffall{"AusgabeMitGleich", {"--ausgabe=bild.png"}, true},
        Aufruffall{"AusgabeEinStrich", {"-ausgabe", "bild.png"}, true},
        Aufruffall{"AusgabeNachAnderen", {"--itermax", "5", "--ausgabe", "bild.png"}, true},
        Aufruffall{"AusgabeNachQtOption", {"-platform", "offscreen", "--ausgabe", "b.png"}, true},
        Aufruffall{"Help", {"--help"}, true}, Aufruffall{"HelpEinStrich", {"-help"}, true},
        Aufruffall{"H", {"-h"}, true}, Aufruffall{"Fragezeichen", {"-?"}, true},
        Aufruffall{"Version", {"--version"}, true}, Aufruffall{"V", {"-v"}, true},
        Aufruffall{"Datei", {"bild.png"}, false},
        Aufruffall{"PlatformZweiStriche", {"--platform", "offscreen"}, false},
        Aufruffall{"PlatformEinStrich", {"-platform", "offscreen"}, false},
        Aufruffall{"PlatformMitDatei", {"--platform", "offscreen", "bild.png"}, false},
        Aufruffall{"DisplayEinStrich", {"-display", ":0"}, false},
        Aufruffall{"DisplayZweiStriche", {"--display", ":0"}, false},
        Aufruffall{"StyleEinStrich", {"-style", "Fusion"}, false},
        Aufruffall{"StyleZweiStricheMitGleich", {"--style=Fusion"}, false},
        Aufruffall{"Reverse", {"-reverse"}, false},
        Aufruffall{"ReverseZweiStriche", {"--reverse"}, false},
        Aufruffall{"Fenstergeometrie", {"-qwindowgeometry", "640x480+10+10"}, false},
        Aufruffall{"OptionOhneAusgabe", {"--itermax", "5"}, false},
        Aufruffall{"Unbekannt", {"--unbekannt"}, false},
        Aufruffall{"NurAnfangGleich", {"--versionen", "--ausgabedatei"}, false},
        Aufruffall{"NachDoppelstrich", {"--", "--ausgabe"}, false}),
    pruef::Zeilenname<Aufruffall>);

// A list of arguments left over by Qt and what Fensterdatei must make of it: datei is the expected
// name, or nullptr when a Fehler with exactly meldung is expected.
struct Fensterfall {
    const char* name;
    QStringList argumente; // those Qt has left, without the program name
    const char* datei;     // nullptr: refused with meldung
    const char* meldung;
};

class Fensteraufruf : public testing::TestWithParam<Fensterfall> { };

TEST_P(Fensteraufruf, TakesOneFileAndRefusesOptionsInGerman)
{
    const Fensterfall& f = GetParam();
    // Accepted cases compare the returned name and stop there.
    if (f.datei != nullptr) {
        EXPECT_EQ(Fensterdatei(f.argumente), QString::fromUtf8(f.datei));
        return;
    }
    try {
        Fensterdatei(f.argumente);
        // Reached only when Fensterdatei returns although a refusal was expected.
        ADD_FAILURE() << "accepted";
    } catch (const Fehler& e) {
        EXPECT_EQ(e.Meldung(), f.meldung);
    }
}

// An empty list gives an empty name, a lone "-" counts as a file, and after "--" even a name
// beginning with a dash is taken; two files are refused with their count, options of the
// windowless run are named without their value, and unknown options are named only up to any "=".
INSTANTIATE_TEST_SUITE_P(
    Befehlszeilen, Fensteraufruf,
    testing::Values(
        Fensterfall{"Leer", {}, "", nullptr},
        Fensterfall{"EineDatei", {"strudel.png"}, "strudel.png", nullptr},
        Fensterfall{"Bindestrich", {"-"}, "-", nullptr},
        Fensterfall{"DateiNachDoppelstrich", {"--", "-strudel.png"}, "-strudel.png", nullptr},
        Fensterfall{"ZweiDateien",
                    {"a.png", "b.png"},
                    nullptr,
                    "Es lässt sich nur eine Datei öffnen, nicht 2"},
        Fensterfall{"OptionOhneAusgabe",
                    {"--itermax", "5"},
                    nullptr,
                    "Die Option '--itermax' gibt es nur ohne Fenster, zusammen mit --ausgabe "
                    "DATEI.png"},
        Fensterfall{"OptionEinStrichMitWert",
                    {"strudel.png", "-groesse=80x60"},
                    nullptr,
                    "Die Option '-groesse' gibt es nur ohne Fenster, zusammen mit --ausgabe "
                    "DATEI.png"},
        Fensterfall{"Unbekannt", {"--unbekannt=1"}, nullptr, "Unbekannte Option '--unbekannt'"},
        Fensterfall{"UnbekanntEinStrich", {"-x"}, nullptr, "Unbekannte Option '-x'"}),
    pruef::Zeilenname<Fensterfall>);

} // namespace
} // namespace fraktal
