/*
 * Tests the text form of a view. TextZuAnsicht reads a header line, a Fassung and key=value lines
 * into an Ansicht, and AnsichtZuText writes one back. Startansicht and Starttext are the same view
 * in its two forms, and MitZeile derives changed or broken texts from the start text by swapping
 * one line. Parameterised tables cover four things: separator swaps in number notation, rejected
 * texts with their exact messages, partial texts whose missing keys take start values, and views
 * AnsichtZuText refuses to write. The source, Datei or Zwischenablage, decides whether decimal
 * commas are accepted.
 */
#include "fraktal/Ansicht.h"
#include "fraktal/Zahltext.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fraktal::Ansicht;
using fraktal::Ansichtsfehler;
using fraktal::Ansichtsquelle;

// The start picture, written out by hand, as the program wrote it before it
// knew of thresholds relative to the picture.
const std::string Starttext = "Ruridoduzadezuri-Ansicht\n"
                              "Fassung=1\n"
                              "Funktionstyp=1\n"
                              "links=-1.5\n"
                              "rechts=2.5\n"
                              "unten=-1.5\n"
                              "oben=1.5\n"
                              "itermax=100\n"
                              "Hoehenlinien=5\n"
                              "Bereich1=20\n"
                              "Bereich2=15\n"
                              "Bereich3=10\n"
                              "Bereich1Farbe=0000FFFF\n"
                              "Bereich2Farbe=000000FF\n"
                              "Bereich3Farbe=00008000\n"
                              "Zwischenfarbe=00F0FBFF\n"
                              "Farbe1=00A4A0A0\n"
                              "Farbe2=00808080\n";

// What the program writes for it now: every key, the new one last.
const std::string Startdatei = Starttext + "SchwellenRelativ=0\n";

// Builds field by field the view that Starttext describes. The bounds and itermax stay strings, so
// a view keeps exactly the digits it was given, and each colour is the integer of the text's eight
// hex digits.
Ansicht Startansicht()
{
    Ansicht a;
    // Funktionstyp=1 in the text stands for Grad2, as the first test proves by comparing the two
    // forms.
    a.typ = fraktal::Funktionstyp::Grad2;
    a.links = "-1.5";
    a.rechts = "2.5";
    a.unten = "-1.5";
    a.oben = "1.5";
    a.itermax = "100";
    a.farben.Hoehenlinien = 5;
    a.farben.Bereich1 = 20;
    a.farben.Bereich2 = 15;
    a.farben.Bereich3 = 10;
    a.farben.Bereich1Farbe = 0x00FFFF;
    a.farben.Bereich2Farbe = 0x0000FF;
    a.farben.Bereich3Farbe = 0x008000;
    a.farben.Zwischenfarbe = 0xF0FBFF;
    a.farben.Farbe1 = 0xA4A0A0;
    a.farben.Farbe2 = 0x808080;
    return a;
}

// The start text with one line replaced (or removed, for an empty ersatz).
std::string MitZeile(const std::string& alt, const std::string& ersatz)
{
    std::string text = Starttext;
    // Searching with the line break matches alt only where it ends a line, so 'oben=1.5' does not
    // match the start of a longer line such as 'oben=1.55'.
    const std::size_t pos = text.find(alt + "\n");
    EXPECT_NE(pos, std::string::npos) << alt;
    // The length plus one also removes the old line break. A non-empty ersatz gets its own break,
    // so an ersatz with inner breaks adds several lines, which the tables use to insert keys.
    text.replace(pos, alt.size() + 1, ersatz.empty() ? "" : ersatz + "\n");
    return text;
}

TEST(Ansicht, StarttextErgibtDieStartansicht)
{
    // Reading needs no SchwellenRelativ line: the start text without it gives the start view.
    EXPECT_EQ(fraktal::TextZuAnsicht(Starttext), Startansicht());
}

TEST(Ansicht, StartansichtErgibtDenStarttext)
{
    // Writing is not the exact inverse of reading: it adds SchwellenRelativ=0, so the result is
    // Startdatei, not Starttext.
    EXPECT_EQ(fraktal::AnsichtZuText(Startansicht()), Startdatei);
}

// Windows line ends, a byte order mark, blank lines, blanks around keys and
// values, and another key order are all the same view.
TEST(Ansicht, FreiereSchreibweiseIstDieselbeAnsicht)
{
    // The byte order mark goes before the first line, so the header line must still be recognised
    // behind it.
    std::string text = "\xEF\xBB\xBF" + Starttext;
    // 11 is the length of 'links=-1.5' with its line break. The new line puts blanks and a tab
    // around key and value and adds a blank line after it.
    text.replace(text.find("links=-1.5\n"), 11, "  links = -1.5 \t\n\n");
    // 16 is 'Farbe2=00808080' with its line break. The line is removed and then inserted again
    // right after the header line, before Fassung.
    text.replace(text.find("Farbe2=00808080\n"), 16, "");
    text.insert(text.find("Fassung"), "Farbe2=00808080\n");
    std::string crlf;
    // Every line break, including the blank line's, becomes CR LF before reading.
    for (const char z : text)
        crlf += z == '\n' ? std::string("\r\n") : std::string(1, z);
    EXPECT_EQ(fraktal::TextZuAnsicht(crlf), Startansicht());
}

// A deep view's bounds carry every digit through the text form, and a
// pasted one with decimal commas is the same view.
TEST(Ansicht, TiefeGrenzenBehaltenJedeZiffer)
{
    Ansicht a = Startansicht();
    // 1200 digits are far more than a long double holds, so the equality below holds only if the
    // bounds survive as written text.
    const std::string ziffern(1200, '7');
    a.links = "-0." + ziffern + "1";
    a.rechts = "-0." + ziffern + "3";
    a.unten = "1.0000000000000000000000000000000000000000000000000000000000001e-2";
    // Besides the long exponent form above, a bound with 4000 zeros after the point must also come
    // back unchanged.
    a.oben = "0." + std::string(4000, '0') + "5";
    const std::string text = fraktal::AnsichtZuText(a);
    // The written line carries the bound verbatim, not a rounded number.
    EXPECT_NE(text.find("links=-0." + ziffern + "1\n"), std::string::npos);
    EXPECT_EQ(fraktal::TextZuAnsicht(text), a);
    std::string kommas = text;
    // For each bound key, the first point after the key lies in its own value. So exactly the four
    // bounds get a decimal comma and nothing else changes.
    for (const char* schluessel : {"links=", "rechts=", "unten=", "oben="}) {
        const std::size_t punkt = kommas.find('.', kommas.find(schluessel));
        kommas[punkt] = ',';
    }
    // Read as pasted, the comma form gives the same view, digits and all; from a file such commas
    // are refused (Komma_in_der_Datei).
    EXPECT_EQ(fraktal::TextZuAnsicht(kommas, Ansichtsquelle::Zwischenablage), a);
}

TEST(Ansicht, SystemfarbeUndHexadezimalesItermaxBleibenErhalten)
{
    Ansicht a = Startansicht();
    a.typ = fraktal::Funktionstyp::Exponential;
    // A hex itermax with a leading '$' is stored and written back as the same string.
    a.itermax = "$7FFFFFFF";
    a.links = "-1.25e-3";
    // A bound with no digit before the point also survives the round trip.
    a.oben = ".5";
    // A high byte FF with a low byte up to 1E is a system colour and stays one. The 1E on the next
    // line is the highest low byte the reader takes.
    a.farben.Farbe1 = 0xFF00000F; // clBtnFace
    a.farben.Bereich3Farbe = 0xFF00001E;
    // 0 and 100 are the two ends of the range the reader allows for these thresholds.
    a.farben.Hoehenlinien = 0;
    a.farben.Bereich1 = 100;
    const std::string text = fraktal::AnsichtZuText(a);
    EXPECT_NE(text.find("Farbe1=FF00000F\n"), std::string::npos);
    // Exponential is written as Funktionstyp 6, the top of the range 1 to 6.
    EXPECT_NE(text.find("Funktionstyp=6\n"), std::string::npos);
    EXPECT_EQ(fraktal::TextZuAnsicht(text), a);
}

// One number in three forms: as typed with the separator trenner, in file notation with a point,
// and as the value both forms must read to.
struct Schreibweise {
    const char* name;
    const char* edit;
    const char* trenner;
    const char* datei;
    long double wert;
};

class Schreibweisen : public testing::TestWithParam<Schreibweise> { };

// Only the separator changes, so both texts read to the same number.
TEST_P(Schreibweisen, NurDerTrennerWechselt)
{
    const Schreibweise& s = GetParam();
    // Going to file notation swaps the separator for a point and drops the surrounding blanks, as
    // the Blanks row shows.
    EXPECT_EQ(fraktal::InDateischreibweise(s.edit, s.trenner), s.datei);
    const std::string zurueck = fraktal::InEditschreibweise(s.datei, s.trenner);
    // The edit form is checked by its value, not as text, because the blanks of edit are not
    // restored. The comparison is exact, so both readings must round like the literal.
    EXPECT_EQ(fraktal::TextZuZahl(zurueck, s.trenner), s.wert);
    EXPECT_EQ(fraktal::TextZuZahl(s.datei, "."), s.wert);
}

// The two-byte row splits its literal because a hex escape takes every following hex digit;
// without the split, the digits 125 would join the second escape.
INSTANTIATE_TEST_SUITE_P(
    Ansicht, Schreibweisen,
    testing::Values(Schreibweise{"Komma", "-1,5", ",", "-1.5", -1.5L},
                    Schreibweise{"Punkt", "2.5", ".", "2.5", 2.5L},
                    Schreibweise{"Blanks", "  0,75  ", ",", "0.75", 0.75L},
                    Schreibweise{"Exponent", "1,25E-2", ",", "1.25E-2", 0.0125L},
                    Schreibweise{"nur_Trenner_und_Ziffern", ",5", ",", ".5", 0.5L},
                    Schreibweise{"Zweibytetrenner",
                                 "-0\xD9\xAB"
                                 "125",
                                 "\xD9\xAB", "-0.125", -0.125L}),
    pruef::Zeilenname<Schreibweise>);

TEST(Ansicht, EingefuegteGrenzenDuerfenKommasHaben)
{
    // The pasted text is the start text with a decimal comma in links.
    std::string text = MitZeile("links=-1.5", "links=-1,5");
    // Dropping the final line break shows that a pasted text may end without one.
    text = text.substr(0, text.size() - 1); // no final line break
    EXPECT_EQ(fraktal::TextZuAnsicht(text, Ansichtsquelle::Zwischenablage), Startansicht());
    // The same text from a file is refused.
    EXPECT_THROW(fraktal::TextZuAnsicht(text, Ansichtsquelle::Datei), Ansichtsfehler);
}

// One rejected text, the exact what() it must raise, and its source. The stricter file source is
// the default.
struct Schlechter {
    const char* name;
    std::string text;
    std::string meldung;
    Ansichtsquelle quelle = Ansichtsquelle::Datei;
};

class SchlechteTexte : public testing::TestWithParam<Schlechter> { };

TEST_P(SchlechteTexte, NennenDasProblem)
{
    const Schlechter& s = GetParam();
    // A text that reads without error fails the case. Any exception other than Ansichtsfehler
    // leaves the test body and fails it too.
    try {
        fraktal::TextZuAnsicht(s.text, s.quelle);
        FAIL() << "angenommen";
    } catch (const Ansichtsfehler& e) {
        EXPECT_EQ(std::string(e.what()), s.meldung);
    }
}

// The first line and the Fassung, all a view needs.
std::string Kopf() { return "Ruridoduzadezuri-Ansicht\nFassung=1\n"; }

// Appending AnsichtHoechstlaenge line breaks puts the text over the limit by the length of
// Starttext. Blank lines, accepted elsewhere, still count toward the length.
std::string Riesig()
{
    std::string text = Starttext;
    text.append(fraktal::AnsichtHoechstlaenge, '\n');
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Ansicht, SchlechteTexte,
    testing::Values(
        Schlechter{"leer", "",
                   "Das ist keine Ansicht: die erste Zeile muss 'Ruridoduzadezuri-Ansicht' lauten"},
        Schlechter{"fremder_Text", "Hallo Welt\nlinks=1\n",
                   "Das ist keine Ansicht: die erste Zeile muss 'Ruridoduzadezuri-Ansicht' lauten"},
        Schlechter{"zu_lang", Riesig(), "Die Ansicht ist zu lang: mehr als 65536 Zeichen"},
        Schlechter{"abgeschnitten", Starttext.substr(0, Starttext.size() - 4),
                   "Die Ansicht ist unvollständig: die letzte Zeile 'Farbe2=00808' ist "
                   "abgeschnitten"},
        Schlechter{"neuere_Fassung", MitZeile("Fassung=1", "Fassung=2"),
                   "Die Ansicht hat die Fassung 2; diese Programmfassung kennt nur Ansichten bis "
                   "Fassung 1. Bitte eine neuere Programmfassung verwenden"},
        Schlechter{"neuere_Fassung_mit_neuem_Schluessel",
                   MitZeile("Fassung=1", "Fassung=3\nDrehung=45"),
                   "Die Ansicht hat die Fassung 3; diese Programmfassung kennt nur Ansichten bis "
                   "Fassung 1. Bitte eine neuere Programmfassung verwenden"},
        Schlechter{"Fassung_fehlt", MitZeile("Fassung=1", ""),
                   "In der Ansicht fehlt der Schlüssel 'Fassung'"},
        Schlechter{"Fassung_null", MitZeile("Fassung=1", "Fassung=0"),
                   "Die Fassung '0' der Ansicht ist keine Fassungsnummer"},
        Schlechter{"unbekannter_Schluessel", MitZeile("oben=1.5", "oben=1.5\nlinsk=2"),
                   "Die Ansicht hat den unbekannten Schlüssel 'linsk' (Zeile 8)"},
        Schlechter{"doppelter_Schluessel", MitZeile("oben=1.5", "oben=1.5\noben=2"),
                   "Der Schlüssel 'oben' steht zweimal in der Ansicht (Zeile 8)"},
        Schlechter{"Zeile_ohne_Gleichheitszeichen", MitZeile("oben=1.5", "oben 1.5"),
                   "Zeile 7 der Ansicht hat die Form 'Schlüssel=Wert' nicht: 'oben 1.5'"},
        Schlechter{"Komma_in_der_Datei", MitZeile("links=-1.5", "links=-1,5"),
                   "Der Wert '-1,5' von 'links' ist keine Zahl mit Dezimalpunkt"},
        Schlechter{"Grenze_zu_gross", MitZeile("rechts=2.5", "rechts=1e5000"),
                   "Der Wert '1e5000' von 'rechts' ist keine Zahl mit Dezimalpunkt"},
        Schlechter{"Grenze_leer", MitZeile("unten=-1.5", "unten="),
                   "Der Wert '' von 'unten' ist keine Zahl mit Dezimalpunkt"},
        Schlechter{"gemischte_Trenner", MitZeile("links=-1.5", "links=-1,5.0"),
                   "Der Wert '-1,5.0' von 'links' ist keine Zahl mit Dezimalpunkt",
                   Ansichtsquelle::Zwischenablage},
        Schlechter{"itermax_null", MitZeile("itermax=100", "itermax=0"),
                   "Der Wert '0' von 'itermax' ist keine ganze Zahl von 1 bis 2147483647"},
        Schlechter{"itermax_zu_gross", MitZeile("itermax=100", "itermax=2147483648"),
                   "Der Wert '2147483648' von 'itermax' ist keine ganze Zahl von 1 bis "
                   "2147483647"},
        Schlechter{"Schwelle_ueber_100", MitZeile("Bereich2=15", "Bereich2=101"),
                   "Der Wert '101' von 'Bereich2' ist keine ganze Zahl von 0 bis 100"},
        Schlechter{"Schwelle_negativ", MitZeile("Hoehenlinien=5", "Hoehenlinien=-1"),
                   "Der Wert '-1' von 'Hoehenlinien' ist keine ganze Zahl von 0 bis 100"},
        Schlechter{"Typ_7", MitZeile("Funktionstyp=1", "Funktionstyp=7"),
                   "Der Funktionstyp '7' der Ansicht ist keine Zahl von 1 bis 6"},
        Schlechter{"Farbe_mit_hohem_Byte", MitZeile("Farbe1=00A4A0A0", "Farbe1=01A4A0A0"),
                   "Die Farbe '01A4A0A0' von 'Farbe1' ist kein Farbwert (8 Hexziffern: 00BBGGRR, "
                   "oder FF0000nn für eine Systemfarbe von 00 bis 1E)"},
        Schlechter{"Systemfarbe_31", MitZeile("Zwischenfarbe=00F0FBFF", "Zwischenfarbe=FF00001F"),
                   "Die Farbe 'FF00001F' von 'Zwischenfarbe' ist kein Farbwert (8 Hexziffern: "
                   "00BBGGRR, oder FF0000nn für eine Systemfarbe von 00 bis 1E)"},
        Schlechter{"Farbe_zu_kurz", MitZeile("Farbe2=00808080", "Farbe2=808080"),
                   "Die Farbe '808080' von 'Farbe2' ist kein Farbwert (8 Hexziffern: 00BBGGRR, "
                   "oder FF0000nn für eine Systemfarbe von 00 bis 1E)"},
        Schlechter{"Kopfzeile_fehlt", "Fassung=1\nitermax=500\n",
                   "Das ist keine Ansicht: die erste Zeile muss 'Ruridoduzadezuri-Ansicht' lauten"},
        Schlechter{"nur_Kopfzeile_ohne_Fassung", "Ruridoduzadezuri-Ansicht\nitermax=500\n",
                   "In der Ansicht fehlt der Schlüssel 'Fassung'"},
        Schlechter{"lueckenhaft_mit_falschem_Wert",
                   "Ruridoduzadezuri-Ansicht\nFassung=1\nitermax=500\nBereich3=200\n",
                   "Der Wert '200' von 'Bereich3' ist keine ganze Zahl von 0 bis 100"},
        Schlechter{"lueckenhaft_eingefuegt_mit_falschem_Wert",
                   "Ruridoduzadezuri-Ansicht\nFassung=1\nlinks=-0,5x",
                   "Der Wert '-0.5x' von 'links' ist keine Zahl mit Dezimalpunkt",
                   Ansichtsquelle::Zwischenablage},
        Schlechter{"SchwellenRelativ_ja",
                   MitZeile("Farbe2=00808080", "Farbe2=00808080\nSchwellenRelativ=ja"),
                   "Der Wert 'ja' von 'SchwellenRelativ' ist weder 0 (aus) noch 1 (an)"},
        Schlechter{"SchwellenRelativ_2",
                   MitZeile("Farbe2=00808080", "Farbe2=00808080\nSchwellenRelativ=2"),
                   "Der Wert '2' von 'SchwellenRelativ' ist weder 0 (aus) noch 1 (an)"},
        Schlechter{"SchwellenRelativ_leer",
                   MitZeile("Farbe2=00808080", "Farbe2=00808080\nSchwellenRelativ="),
                   "Der Wert '' von 'SchwellenRelativ' ist weder 0 (aus) noch 1 (an)"},
        Schlechter{"lueckenhaft_und_vollstaendig_zu_lang",
                   Kopf() + "links=1." + std::string(fraktal::AnsichtHoechstlaenge - 100, '0')
                       + "\n",
                   "Die Ansicht ist zu lang: mehr als 65536 Zeichen"},
        Schlechter{"Steuerzeichen_und_lange_Werte_gekuerzt",
                   MitZeile("oben=1.5", "oben=1\x01" + std::string(100, '5')),
                   "Der Wert '1?" + std::string(58, '5')
                       + "…' von 'oben' ist keine Zahl mit Dezimalpunkt"}),
    pruef::Zeilenname<Schlechter>);

// Thresholds relative to the picture are one more key, written as 0 or 1;
// a text without it (an earlier program's) reads as off.
TEST(Ansicht, SchwellenRelativWirdGeschriebenUndGelesen)
{
    // Turning the flag on changes only the last written line, to SchwellenRelativ=1.
    Ansicht a = Startansicht();
    a.farben.SchwellenRelativ = true;
    const std::string text = fraktal::AnsichtZuText(a);
    EXPECT_EQ(text, Starttext + "SchwellenRelativ=1\n");
    EXPECT_EQ(fraktal::TextZuAnsicht(text), a);
    // Both a missing key and the value 0 read as off.
    EXPECT_FALSE(fraktal::TextZuAnsicht(Starttext).farben.SchwellenRelativ);
    EXPECT_FALSE(fraktal::TextZuAnsicht(Startdatei).farben.SchwellenRelativ);
}

// A partial text and what it sets; every other field must come out as in Startansicht.
struct Lueckenhaft {
    const char* name;
    std::string text;
    // The start view, as Startansicht writes it by hand, with what the
    // text gives.
    void (*gegeben)(Ansicht&);
    // The file source, unless the row says Zwischenablage.
    Ansichtsquelle quelle = Ansichtsquelle::Datei;
};

class LueckenhafteTexte : public testing::TestWithParam<Lueckenhaft> { };

// A view written or pasted by hand may leave keys out: those are the start
// picture's.
TEST_P(LueckenhafteTexte, NehmenFuerDieFehlendenDieStartwerte)
{
    const Lueckenhaft& l = GetParam();
    Ansicht erwartet = Startansicht();
    // Applying the row's changes to the start view gives the expected result.
    l.gegeben(erwartet);
    EXPECT_EQ(fraktal::TextZuAnsicht(l.text, l.quelle), erwartet);
}

// Cutting Starttext where the Farbe1 line begins leaves only whole lines, so it reads as a partial
// text. A cut inside a line is rejected instead (abgeschnitten above). Without itermax, the start
// view's 100 is kept.
INSTANTIATE_TEST_SUITE_P(
    Ansicht, LueckenhafteTexte,
    testing::Values(
        Lueckenhaft{"nur_Kopfzeile_und_Fassung", Kopf(), [](Ansicht&) {}},
        Lueckenhaft{"einige_Schluessel",
                    Kopf() + "Funktionstyp=3\nitermax=500\nBereich1=90\nFarbe1=00FF0000\n",
                    [](Ansicht& a) {
                        // Funktionstyp=3 reads as Grad4.
                        a.typ = fraktal::Funktionstyp::Grad4;
                        a.itermax = "500";
                        a.farben.Bereich1 = 90;
                        // 00FF0000 in the text gives the integer 0xFF0000.
                        a.farben.Farbe1 = 0xFF0000;
                    }},
        Lueckenhaft{"nur_Grenzen", Kopf() + "links=-0.75\nrechts=-0.7\nunten=0.1\noben=0.15\n",
                    [](Ansicht& a) {
                        a.links = "-0.75";
                        a.rechts = "-0.7";
                        a.unten = "0.1";
                        a.oben = "0.15";
                    }},
        Lueckenhaft{"ohne_itermax", MitZeile("itermax=100", ""), [](Ansicht&) {}},
        Lueckenhaft{"am_Zeilenende_abgeschnitten", Starttext.substr(0, Starttext.find("Farbe1")),
                    [](Ansicht&) {}},
        Lueckenhaft{"nur_SchwellenRelativ", Kopf() + "SchwellenRelativ=1\n",
                    [](Ansicht& a) { a.farben.SchwellenRelativ = true; }},
        Lueckenhaft{"eingefuegt_mit_Komma_ohne_Zeilenende", Kopf() + "links=-0,5\nBereich2=40",
                    [](Ansicht& a) {
                        // The pasted '-0,5' is stored in file notation, with a point.
                        a.links = "-0.5";
                        a.farben.Bereich2 = 40;
                    },
                    Ansichtsquelle::Zwischenablage}),
    pruef::Zeilenname<Lueckenhaft>);

// A name and a change that makes the start view unwritable.
struct Unschreibbar {
    const char* name;
    void (*aendere)(Ansicht&);
};

class UnschreibbareAnsichten : public testing::TestWithParam<Unschreibbar> { };

// What cannot be read back is never written.
TEST_P(UnschreibbareAnsichten, WerdenNichtGeschrieben)
{
    Ansicht a = Startansicht();
    GetParam().aendere(a);
    // Writing fails with an Ansichtsfehler instead of producing text the reader would reject.
    EXPECT_THROW(fraktal::AnsichtZuText(a), Ansichtsfehler);
}

// Each change breaks one rule the reader checks: a comma; a line break that would add a line of
// its own; a threshold above 100; itermax 0; a type outside 1 to 6; a colour whose high byte fits
// neither 00BBGGRR nor FF0000nn; and a bound that makes the text longer than the limit.
INSTANTIATE_TEST_SUITE_P(
    Ansicht, UnschreibbareAnsichten,
    testing::Values(
        Unschreibbar{"Komma", [](Ansicht& a) { a.links = "-1,5"; }},
        Unschreibbar{"Zeilenumbruch_im_Text", [](Ansicht& a) { a.oben = "1\nFarbe1=00000000"; }},
        Unschreibbar{"Schwelle_101", [](Ansicht& a) { a.farben.Bereich3 = 101; }},
        Unschreibbar{"itermax_0", [](Ansicht& a) { a.itermax = "0"; }},
        Unschreibbar{"Typ_0", [](Ansicht& a) { a.typ = static_cast<fraktal::Funktionstyp>(0); }},
        Unschreibbar{"Farbe", [](Ansicht& a) { a.farben.Farbe2 = 0x80808080; }},
        Unschreibbar{"zu_lang", [](Ansicht& a) { a.links = "1." + std::string(70000, '0'); }}),
    pruef::Zeilenname<Unschreibbar>);

} // namespace
