/*
 * Converts a view to its line-by-line text form and back, with German error messages that quote
 * the offending input. Reading runs in order: Zeilen checks size, byte order mark, first line and
 * final break, LiesEintraege maps each key to its value and line number, then come PruefeFassung
 * and the unknown-key check, and finally the given keys are filled into a Startansicht.
 * Schluesseltabelle drives reading, writing and PruefeAnsicht alike through member pointers. A
 * view that has been read is written once more to prove it fits the length limit.
 */
#include "fraktal/Ansicht.h"

#include "fraktal/Zahltext.h"
#include "fraktal/Zeichenparameter.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fraktal {

namespace {

// Quoted input is cut to this many bytes (at a character boundary) and
// control characters are shown as '?', so a hostile text stays readable in
// the error box.
constexpr std::size_t Zitatlaenge = 60;

// The text as it stands between the quotes of a message.
std::string Zitat(std::string_view text)
{
    std::size_t laenge = text.size();
    bool gekuerzt = false;
    // Example: a 100-byte text is cut to 60 bytes. If byte 60 is a UTF-8 continuation byte
    // (10xxxxxx), the cut moves back to the lead byte of that character, which is then left out as
    // well.
    if (laenge > Zitatlaenge) {
        laenge = Zitatlaenge;
        while (laenge > 0 && (static_cast<unsigned char>(text[laenge]) & 0xC0) == 0x80)
            --laenge;
        gekuerzt = true;
    }
    std::string zitat;
    for (const char z : text.substr(0, laenge))
        zitat += static_cast<unsigned char>(z) < 0x20 ? '?' : z;
    if (gekuerzt)
        zitat += "…";
    return zitat;
}

[[noreturn]] void Fehlerhaft(const std::string& meldung) { throw Ansichtsfehler(meldung); }

// A message with a quoted text from the view: the window shows that text
// isolated, so that its characters cannot reorder the message.
[[noreturn]] void Fehlerhaft(const std::string& vor, std::string_view text, const std::string& nach)
{
    // The quote marks go into vor and nach, so the isolated part holds only the quoted text.
    throw Ansichtsfehler(vor + "'", Zitat(text), "'" + nach);
}

std::string_view OhneRand(std::string_view s)
{
    // Only blank and tab count here; a '\r' at the end of a line is removed by Zeilen instead.
    const auto istRand = [](char z) { return z == ' ' || z == '\t'; };
    while (!s.empty() && istRand(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && istRand(s.back()))
        s.remove_suffix(1);
    return s;
}

bool NurZeichenAus(std::string_view text, std::string_view erlaubt)
{
    return text.find_first_not_of(erlaubt) == std::string_view::npos;
}

// The keys in the order they are written: Fassung and Funktionstyp, then
// one key per field of the table.
constexpr std::string_view SFassung = "Fassung";
constexpr std::string_view SFunktionstyp = "Funktionstyp";

// A key and the field it stands for: a text of the view (the bounds and
// itermax), a threshold, a colour or a switch of its Farbgebung. Exactly
// one is set.
struct Schluessel {
    std::string_view name;
    std::string Ansicht::*text = nullptr;
    std::int32_t Farbgebung::*schwelle = nullptr;
    Farbwert Farbgebung::*farbe = nullptr;
    bool Farbgebung::*schalter = nullptr;
};

// Aggregate initialisation fills the pointers in order, so the number of nullptrs before the
// member picks its kind: {"Hoehenlinien", nullptr, &Farbgebung::Hoehenlinien} sets schwelle.
constexpr std::array<Schluessel, 16> Schluesseltabelle{{
    {"links", &Ansicht::links},
    {"rechts", &Ansicht::rechts},
    {"unten", &Ansicht::unten},
    {"oben", &Ansicht::oben},
    {"itermax", &Ansicht::itermax},
    {"Hoehenlinien", nullptr, &Farbgebung::Hoehenlinien},
    {"Bereich1", nullptr, &Farbgebung::Bereich1},
    {"Bereich2", nullptr, &Farbgebung::Bereich2},
    {"Bereich3", nullptr, &Farbgebung::Bereich3},
    {"Bereich1Farbe", nullptr, nullptr, &Farbgebung::Bereich1Farbe},
    {"Bereich2Farbe", nullptr, nullptr, &Farbgebung::Bereich2Farbe},
    {"Bereich3Farbe", nullptr, nullptr, &Farbgebung::Bereich3Farbe},
    {"Zwischenfarbe", nullptr, nullptr, &Farbgebung::Zwischenfarbe},
    {"Farbe1", nullptr, nullptr, &Farbgebung::Farbe1},
    {"Farbe2", nullptr, nullptr, &Farbgebung::Farbe2},
    {"SchwellenRelativ", nullptr, nullptr, nullptr, &Farbgebung::SchwellenRelativ},
}};

// itermax is the one text that is no bound.
constexpr std::string_view SItermax = "itermax";

// Fassung and Funktionstyp are valid keys though they are not in the table, making 18 names in
// all.
bool IstSchluessel(std::string_view s)
{
    if (s == SFassung || s == SFunktionstyp)
        return true;
    for (const Schluessel& k : Schluesseltabelle)
        if (k.name == s)
            return true;
    return false;
}

// A number text in file notation: what the edit conversion accepts with '.'
// as separator, without blanks.
void PruefeGrenztext(std::string_view schluessel, std::string_view text)
{
    // The character check runs before the conversion, so a text is kept only if it consists of
    // digits, signs, '.' and exponent letters and TextZuZahl also reads it with '.' as separator;
    // "1,5" fails here.
    bool gut = !text.empty() && NurZeichenAus(text, "0123456789+-.eE");
    if (gut) {
        try {
            TextZuZahl(text, ".");
        } catch (const Konvertierungsfehler&) {
            gut = false;
        }
    }
    if (!gut)
        Fehlerhaft("Der Wert ", text,
                   " von '" + std::string(schluessel) + "' ist keine Zahl mit Dezimalpunkt");
}

void PruefeItermaxtext(std::string_view text)
{
    std::int32_t wert = 0;
    // Besides decimal digits, letters and signs that TextZuGanzzahl may read are let through; the
    // value must then also be at least 1, so "0" and "-5" are refused.
    bool gut = !text.empty() && NurZeichenAus(text, "0123456789abcdefABCDEFxX$+-");
    if (gut) {
        try {
            wert = TextZuGanzzahl(text);
        } catch (const Konvertierungsfehler&) {
            gut = false;
        }
    }
    if (!gut || wert < 1)
        Fehlerhaft("Der Wert ", text, " von 'itermax' ist keine ganze Zahl von 1 bis 2147483647");
}

bool IstGueltigeFarbe(Farbwert f)
{
    // A system colour is valid only if its index is below Systemfarbanzahl; any other value must
    // have a zero top byte, so 00FF8000 passes and 01000000 does not.
    if (IstSystemfarbe(f))
        return Systemfarbindex(f) < Systemfarbanzahl;
    return (f & 0xFF000000u) == 0;
}

std::string Hex8(Farbwert f)
{
    char puffer[9];
    // Upper case and zero-padded, so 255 becomes "000000FF", the form LiesFarbe reads back.
    std::snprintf(puffer, sizeof puffer, "%08X", static_cast<unsigned>(f));
    return puffer;
}

[[noreturn]] void FalscheFarbe(std::string_view schluessel, std::string_view text)
{
    Fehlerhaft(
        "Die Farbe ", text,
        " von '" + std::string(schluessel)
            + "' ist kein Farbwert (8 Hexziffern: 00BBGGRR, oder FF0000nn für eine Systemfarbe "
              "von 00 bis 1E)");
}

// Digits only, no sign, at most the digits of max.
std::optional<std::int32_t> Dezimal(std::string_view text, std::int32_t max)
{
    // At most ten digits keep the value within int64 before the max check: "9999999999" is read
    // and then refused. Leading zeros pass, so "007" gives 7.
    if (text.empty() || text.size() > 10 || !NurZeichenAus(text, "0123456789"))
        return std::nullopt;
    std::int64_t wert = 0;
    std::from_chars(text.data(), text.data() + text.size(), wert);
    if (wert > max)
        return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

// A value with its line number counted from 1. The views point into the text being read, which
// must outlive the map.
struct Eintrag {
    std::string_view wert;
    std::size_t zeile;
};

using Eintraege = std::map<std::string_view, Eintrag, std::less<>>;

std::string ZeilenText(std::size_t zeile) { return "Zeile " + std::to_string(zeile); }

// Splits the text into its lines after the first and checks the frame:
// length, the first line, the final line break.
std::vector<std::string_view> Zeilen(std::string_view text, Ansichtsquelle quelle)
{
    // The limit counts the raw text, byte order mark included.
    if (text.size() > AnsichtHoechstlaenge)
        Fehlerhaft("Die Ansicht ist zu lang: mehr als " + std::to_string(AnsichtHoechstlaenge)
                   + " Zeichen");
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string_view> zeilen;
    bool abgeschnitten = false;
    // A final '\n' empties the text and adds no empty line, so abgeschnitten ends true only when
    // the last line had no break. Example: "K\nA=1" gives the lines "K" and "A=1", cut short.
    while (!text.empty()) {
        const std::size_t ende = text.find('\n');
        std::string_view zeile = text.substr(0, ende);
        abgeschnitten = ende == std::string_view::npos;
        text.remove_prefix(abgeschnitten ? text.size() : ende + 1);
        if (zeile.ends_with('\r'))
            zeile.remove_suffix(1);
        zeilen.push_back(zeile);
    }
    if (zeilen.empty() || OhneRand(zeilen.front()) != Ansichtskennung)
        Fehlerhaft("Das ist keine Ansicht: die erste Zeile muss '" + std::string(Ansichtskennung)
                   + "' lauten");
    // Pasted text may lack the final break; a file must end with one.
    if (abgeschnitten && quelle == Ansichtsquelle::Datei)
        Fehlerhaft("Die Ansicht ist unvollständig: die letzte Zeile ", OhneRand(zeilen.back()),
                   " ist abgeschnitten");
    return zeilen;
}

Eintraege LiesEintraege(const std::vector<std::string_view>& zeilen)
{
    Eintraege eintraege;
    // Index 0 is the identifying line. Messages count lines from 1, so zeilen[i] is named "Zeile
    // i+1".
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const std::string_view zeile = OhneRand(zeilen[i]);
        if (zeile.empty())
            continue;
        // The split is at the first '=', so a value may itself contain '='. An empty key is kept
        // here and refused later as unknown.
        const std::size_t gleich = zeile.find('=');
        if (gleich == std::string_view::npos)
            Fehlerhaft(ZeilenText(i + 1) + " der Ansicht hat die Form 'Schlüssel=Wert' nicht: ",
                       zeile, "");
        const std::string_view schluessel = OhneRand(zeile.substr(0, gleich));
        const Eintrag eintrag{OhneRand(zeile.substr(gleich + 1)), i + 1};
        if (!eintraege.emplace(schluessel, eintrag).second)
            Fehlerhaft("Der Schlüssel ", schluessel,
                       " steht zweimal in der Ansicht (" + ZeilenText(i + 1) + ")");
    }
    return eintraege;
}

// The Fassung is checked before any other key: a newer one may have other
// keys, and the reader should say so rather than name one of them.
void PruefeFassung(const Eintraege& eintraege)
{
    const auto it = eintraege.find(SFassung);
    if (it == eintraege.end())
        Fehlerhaft("In der Ansicht fehlt der Schlüssel 'Fassung'");
    const std::string_view text = it->second.wert;
    // Dezimal refuses signs and anything but digits, so "+1" and "1.0" are no Fassung number; "0"
    // is refused by the check below.
    const std::optional<std::int32_t> fassung = Dezimal(text, 2147483647);
    if (!fassung || *fassung < 1)
        Fehlerhaft("Die Fassung ", text, " der Ansicht ist keine Fassungsnummer");
    if (*fassung > Ansichtsfassung)
        Fehlerhaft("Die Ansicht hat die Fassung " + std::string(text)
                   + "; diese Programmfassung kennt nur Ansichten bis Fassung "
                   + std::to_string(Ansichtsfassung) + ". Bitte eine neuere Programmfassung "
                   + "verwenden");
}

// The value of a key, if the view gives it.
std::optional<std::string_view> Wert(const Eintraege& eintraege, std::string_view schluessel)
{
    const auto it = eintraege.find(schluessel);
    if (it == eintraege.end())
        return std::nullopt;
    return it->second.wert;
}

std::string Grenzwert(std::string_view wert, Ansichtsquelle quelle)
{
    std::string text(wert);
    // Applies only to clipboard text, and only when the text has no '.': "-0,75" becomes "-0.75",
    // while "1.000,5" keeps its comma and then fails PruefeGrenztext.
    if (quelle == Ansichtsquelle::Zwischenablage && text.find('.') == std::string::npos)
        for (char& z : text)
            if (z == ',')
                z = '.';
    return text;
}

Funktionstyp LiesTyp(std::string_view text)
{
    // Dezimal with max 6, together with the check against 0, leaves only 1 to 6 to be cast to
    // Funktionstyp.
    const std::optional<std::int32_t> nummer = Dezimal(text, 6);
    if (!nummer || *nummer < 1)
        Fehlerhaft("Der Funktionstyp ", text, " der Ansicht ist keine Zahl von 1 bis 6");
    return static_cast<Funktionstyp>(*nummer);
}

std::int32_t LiesSchwelle(std::string_view schluessel, std::string_view text)
{
    // No sign is accepted, so the range is exactly 0 to SchwelleMax.
    const std::optional<std::int32_t> wert = Dezimal(text, SchwelleMax);
    if (!wert)
        Fehlerhaft("Der Wert ", text,
                   " von '" + std::string(schluessel) + "' ist keine ganze Zahl von 0 bis 100");
    return *wert;
}

bool LiesSchalter(std::string_view schluessel, std::string_view text)
{
    // Only exactly "0" or "1" is accepted; "true" or "01" is refused.
    if (text != "0" && text != "1")
        Fehlerhaft("Der Wert ", text,
                   " von '" + std::string(schluessel) + "' ist weder 0 (aus) noch 1 (an)");
    return text == "1";
}

Farbwert LiesFarbe(std::string_view schluessel, std::string_view text)
{
    std::uint32_t wert = 0;
    const char* ende = text.data() + text.size();
    // Exactly eight hex digits, so from_chars cannot overflow uint32. It must consume all eight,
    // and the value must then pass IstGueltigeFarbe.
    const bool hex = text.size() == 8 && NurZeichenAus(text, "0123456789abcdefABCDEF");
    if (!hex || std::from_chars(text.data(), ende, wert, 16).ptr != ende || !IstGueltigeFarbe(wert))
        FalscheFarbe(schluessel, text);
    return wert;
}

} // namespace

std::string InDateischreibweise(std::string_view edittext, std::string_view dezimaltrenner)
{
    const std::string_view text = OhneRand(edittext);
    // With '.' or no separator, the text only loses its blanks.
    if (dezimaltrenner.empty() || dezimaltrenner == ".")
        return std::string(text);
    std::string ergebnis;
    // A separator of several characters is matched whole. With ",", the edit text " -0,5 " becomes
    // "-0.5".
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(dezimaltrenner)) {
            ergebnis += '.';
            i += dezimaltrenner.size();
        } else {
            ergebnis += text[i++];
        }
    }
    return ergebnis;
}

std::string InEditschreibweise(std::string_view dateitext, std::string_view dezimaltrenner)
{
    std::string ergebnis;
    // Each '.' becomes the whole separator; nothing is trimmed.
    for (const char z : dateitext) {
        if (z == '.')
            ergebnis += dezimaltrenner;
        else
            ergebnis += z;
    }
    return ergebnis;
}

Ansicht Startansicht()
{
    // The bounds are written with '.', so the start texts are already in file notation.
    const Grundwerte& w = Startwerte;
    Ansicht a;
    a.typ = Funktionstyp::Grad2;
    a.links = ZahlZuText(w.links, ".");
    a.rechts = ZahlZuText(w.rechts, ".");
    a.unten = ZahlZuText(w.unten, ".");
    a.oben = ZahlZuText(w.oben, ".");
    a.itermax = GanzzahlZuText(w.itermax);
    a.farben = w.farben;
    return a;
}

void PruefeAnsicht(const Ansicht& a)
{
    const auto nummer = static_cast<std::int32_t>(a.typ);
    if (nummer < 1 || nummer > 6)
        Fehlerhaft("Der Funktionstyp " + std::to_string(nummer)
                   + " der Ansicht ist keine Zahl von 1 bis 6");
    // Switch entries fall through every branch unchecked, since a bool can only be on or off.
    for (const Schluessel& k : Schluesseltabelle) {
        if (k.text != nullptr && k.name == SItermax)
            PruefeItermaxtext(a.*k.text);
        else if (k.text != nullptr)
            PruefeGrenztext(k.name, a.*k.text);
        else if (k.schwelle != nullptr) {
            const std::int32_t wert = a.farben.*k.schwelle;
            if (wert < 0 || wert > SchwelleMax)
                Fehlerhaft("Der Wert " + std::to_string(wert) + " von '" + std::string(k.name)
                           + "' ist keine ganze Zahl von 0 bis 100");
        } else if (k.farbe != nullptr && !IstGueltigeFarbe(a.farben.*k.farbe))
            FalscheFarbe(k.name, Hex8(a.farben.*k.farbe));
    }
}

std::string AnsichtZuText(const Ansicht& a)
{
    PruefeAnsicht(a);
    std::string text(Ansichtskennung);
    // Each line begins with its own break, so the final '\n' below ends the last line and no empty
    // line appears.
    const auto zeile = [&text](std::string_view schluessel, const std::string& wert) {
        text += '\n';
        text += schluessel;
        text += '=';
        text += wert;
    };
    zeile(SFassung, std::to_string(Ansichtsfassung));
    zeile(SFunktionstyp, std::to_string(static_cast<std::int32_t>(a.typ)));
    for (const Schluessel& k : Schluesseltabelle) {
        if (k.text != nullptr)
            zeile(k.name, a.*k.text);
        else if (k.schwelle != nullptr)
            zeile(k.name, std::to_string(a.farben.*k.schwelle));
        else if (k.farbe != nullptr)
            zeile(k.name, Hex8(a.farben.*k.farbe));
        else
            zeile(k.name, a.farben.*k.schalter ? "1" : "0");
    }
    text += '\n';
    // Bound texts have no length limit of their own, so only the finished text can be measured
    // against the limit.
    if (text.size() > AnsichtHoechstlaenge)
        Fehlerhaft("Die Ansicht ist zu lang: mehr als " + std::to_string(AnsichtHoechstlaenge)
                   + " Zeichen");
    return text;
}

Ansicht TextZuAnsicht(std::string_view text, Ansichtsquelle quelle)
{
    const std::vector<std::string_view> zeilen = Zeilen(text, quelle);
    const Eintraege eintraege = LiesEintraege(zeilen);
    PruefeFassung(eintraege);
    // The map iterates in key order, so among several unknown keys the first by byte order is
    // named, not the first in the text.
    for (const auto& [schluessel, eintrag] : eintraege)
        if (!IstSchluessel(schluessel))
            Fehlerhaft("Die Ansicht hat den unbekannten Schlüssel ", schluessel,
                       " (" + ZeilenText(eintrag.zeile) + ")");

    // What the view leaves out is the start picture's.
    Ansicht a = Startansicht();
    // The type is read apart from the table, which holds no entry for it.
    if (const auto typ = Wert(eintraege, SFunktionstyp))
        a.typ = LiesTyp(*typ);
    for (const Schluessel& k : Schluesseltabelle) {
        const std::optional<std::string_view> gegeben = Wert(eintraege, k.name);
        if (!gegeben)
            continue;
        const std::string_view wert = *gegeben;
        // itermax is taken as given, without the clipboard comma rule, and checked as an integer.
        if (k.text != nullptr && k.name == SItermax) {
            a.*k.text = std::string(wert);
            PruefeItermaxtext(a.*k.text);
        } else if (k.text != nullptr) {
            a.*k.text = Grenzwert(wert, quelle);
            PruefeGrenztext(k.name, a.*k.text);
        } else if (k.schwelle != nullptr)
            a.farben.*k.schwelle = LiesSchwelle(k.name, wert);
        else if (k.farbe != nullptr)
            a.farben.*k.farbe = LiesFarbe(k.name, wert);
        else
            a.farben.*k.schalter = LiesSchalter(k.name, wert);
    }
    // With the keys it left out written, a long view may no longer fit:
    // refused here, so that every view read can be saved.
    AnsichtZuText(a);
    return a;
}

} // namespace fraktal
