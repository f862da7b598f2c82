#pragma once

#include "fraktal/Farbgebung.h"
#include "fraktal/Fehler.h"
#include "fraktal/Funktionstyp.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fraktal {

// A text that is not a readable view; the message names the problem.
class Ansichtsfehler : public Konvertierungsfehler {
public:
    explicit Ansichtsfehler(const std::string& meldung) : Konvertierungsfehler(meldung, {}, {}) { }
    // A message around a text from the view, which Eingabe() names.
    Ansichtsfehler(std::string_view vor, std::string_view text, std::string_view nach)
        : Konvertierungsfehler(vor, text, nach)
    {
    }
};

// What a drawing was made from: the five edit texts as Start read them, the
// function type, the thresholds, the six colours and whether the thresholds
// are relative to the picture. The texts are kept in file notation: '.' as
// decimal separator, no blanks at either end.
struct Ansicht {
    Funktionstyp typ = Funktionstyp::Grad2;
    std::string links;
    std::string rechts;
    std::string unten;
    std::string oben;
    std::string itermax;
    Farbgebung farben;

    bool operator==(const Ansicht&) const = default;
};

// The text form: the first line is the Ansichtskennung, then "Schluessel=Wert"
// lines, each ended by a line break. Fassung 1 is the only one so far.
inline constexpr std::string_view Ansichtskennung = "Ruridoduzadezuri-Ansicht";
inline constexpr int Ansichtsfassung = 1;
// No view comes near this; anything longer is refused unread.
inline constexpr std::size_t AnsichtHoechstlaenge = 64 * 1024;
// The four colour thresholds are percentages of itermax, 0 to this.
inline constexpr std::int32_t SchwelleMax = 100;

// Where a view text comes from. A file is read strictly. Pasted text may
// use ',' as well as '.' in the bound texts and may lack the last line
// break (selected by hand in an editor).
enum class Ansichtsquelle { Datei, Zwischenablage };

// An edit text as file notation: blanks at either end dropped, the decimal
// separator replaced by '.'. Exact for every text the number conversion
// accepts, since only the separator character changes.
std::string InDateischreibweise(std::string_view edittext, std::string_view dezimaltrenner);

// The reverse: '.' replaced by the decimal separator.
std::string InEditschreibweise(std::string_view dateitext, std::string_view dezimaltrenner);

// The view of the start picture (the edits' design texts, the start
// values): what a key that a view leaves out stands for.
Ansicht Startansicht();

// Throws Ansichtsfehler when a field could not be written and read back:
// a bound text that is no number in file notation, itermax below 1 or not
// an integer, a threshold outside 0 to 100, an unknown type or colour.
void PruefeAnsicht(const Ansicht& ansicht);

// The text form, every key in a fixed order. Throws Ansichtsfehler as
// PruefeAnsicht does, and for a text longer than AnsichtHoechstlaenge.
std::string AnsichtZuText(const Ansicht& ansicht);

// Reads the text form. The first line and the Fassung are required; any
// other key may be left out (a view pasted or written by hand) and then
// takes its value in Startansicht(), so a text without SchwellenRelativ
// (0 or 1) reads as off. Unknown or doubled keys, a missing or newer
// Fassung, a value that is given but out of range, a text cut short or too
// long: Ansichtsfehler with a German message naming the problem.
Ansicht TextZuAnsicht(std::string_view text, Ansichtsquelle quelle = Ansichtsquelle::Datei);

} // namespace fraktal
