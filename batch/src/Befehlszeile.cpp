/*
 * Turns the batch command-line arguments into an Auftrag and builds the help text, both from one
 * table of options. LiesBefehlszeile registers every table entry with a QCommandLineParser, turns
 * parse failures into German Befehlsfehler and returns early for help or version. It then requires
 * --ausgabe and fills the Auftrag in a fixed order: counts file, size, picture name check, view
 * values, zoom sequence. Later steps read fields set by earlier ones; PruefeBildname and LiesFolge
 * both need the size, and LiesFolge also needs the bound texts and the file names. Hilfetext fills
 * each table text's %1 with the start picture's value and %2 with the option's upper limit.
 */
#include "Befehlszeile.h"

#include "Ansichtsdatei.h"
#include "Befehlsfehler.h"
#include "Bilddatei.h"
#include "Dateiname.h"
#include "fraktal/Ansicht.h"
#include "fraktal/Farbnamen.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Iteration.h"
#include "fraktal/Zahltext.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace fraktal::stapel {

namespace {

// One command-line option; an entry without text is accepted by the parser but left out of the
// help.
struct Option {
    // The name without dashes, as the parser and IstOption compare it.
    const char* name;
    const char* wert; // nullptr: a switch
    const char* text;
};

// Every option once: the parser and the help text are made from this list.
constexpr std::array<Option, 35> Optionen{{
    {"ausgabe", "DATEI",
     "Bilddatei, die gezeichnet wird, PNG, JPEG oder TIFF nach der Endung (.png, .jpg, "
     ".jpeg, .tif, .tiff; für eine Zoomfolge mit Bildnummer, z. B. bild-%04d.png)"},
    {"anzahlen", "DATEI.tif",
     "auch die Iterationsanzahl jedes Pixels als TIFF-Datei (32 Bit je Pixel) "
     "schreiben (für eine Zoomfolge mit Bildnummer)"},
    {"groesse", "BREITExHOEHE", "Bildgröße in Pixeln, je 1 bis %2 (Vorgabe %1)"},
    {"ansicht", "DATEI",
     "gespeicherte Ansicht (Ansichtsdatei oder vom Programm gespeichertes PNG) als "
     "Ausgangswerte; einzelne Optionen gehen ihr vor"},
    {"links", "ZAHL", "Realteil am linken Rand (Vorgabe %1)"},
    {"rechts", "ZAHL", "Realteil am rechten Rand (Vorgabe %1)"},
    {"unten", "ZAHL", "Imaginärteil am unteren Rand (Vorgabe %1)"},
    {"oben", "ZAHL", "Imaginärteil am oberen Rand (Vorgabe %1)"},
    {"itermax", "N", "Iterationen (itermax), mindestens 1 (Vorgabe %1)"},
    {"typ", "1..6", "Funktionstyp: 1 bis 5 für den 2. bis 6. Grad, 6 exponentiell (Vorgabe %1)"},
    {"hoehenlinien", "PROZENT", "Höhenlinien bis (in %-itermax, Vorgabe %1)"},
    {"bereich1", "PROZENT", "Übergangsbereich 1 ab (in %-itermax, Vorgabe %1)"},
    {"bereich2", "PROZENT", "Übergangsbereich 2 ab (in %-itermax, Vorgabe %1)"},
    {"bereich3", "PROZENT", "Übergangsbereich 3 ab (in %-itermax, Vorgabe %1)"},
    {"bereich1farbe", "FARBE", "Farbe des Übergangsbereichs 1 (Vorgabe %1)"},
    {"bereich2farbe", "FARBE", "Farbe des Übergangsbereichs 2 (Vorgabe %1)"},
    {"bereich3farbe", "FARBE", "Farbe des Übergangsbereichs 3 (Vorgabe %1)"},
    {"zwischenfarbe", "FARBE", "Farbe zwischen Höhenlinien und Bereich 3 (Vorgabe %1)"},
    {"farbe1", "FARBE", "Höhenlinien bei ungerader Anzahl (Vorgabe %1)"},
    {"farbe2", "FARBE", "Höhenlinien bei gerader Anzahl (Vorgabe %1)"},
    {"schwellen-relativ", nullptr,
     "Schwellen relativ zum Bild: die Prozente gelten von der kleinsten Iterationsanzahl "
     "im Bild bis itermax statt von 0 bis itermax"},
    {"bilder", "N", "Zoomfolge aus N Bildern (2 bis %2) bis zur Ansicht der --bis-Werte"},
    {"bis", "DATEI", "gespeicherte Ansicht, deren Ränder das letzte Bild der Zoomfolge hat"},
    {"bis-links", "ZAHL", "linker Rand des letzten Bildes der Zoomfolge"},
    {"bis-rechts", "ZAHL", "rechter Rand des letzten Bildes"},
    {"bis-unten", "ZAHL", "unterer Rand des letzten Bildes"},
    {"bis-oben", "ZAHL", "oberer Rand des letzten Bildes"},
    {"bis-itermax", "N",
     "itermax des letzten Bildes der Zoomfolge; vom ersten Bild an steigt er "
     "geometrisch (mindestens 1)"},
    {"nur", "K oder K-L", "nur Bild K (oder die Bilder K bis L) der Zoomfolge zeichnen"},
    {"still", nullptr, "keine Fortschrittsanzeige"},
    {"help", nullptr, "diese Hilfe zeigen"},
    {"version", nullptr, "die Version zeigen"},
    // The short forms that IstStapelaufruf sends here as well.
    {"h", nullptr, nullptr},
    {"?", nullptr, nullptr},
    {"v", nullptr, nullptr},
}};

// The size used when --groesse is absent, also shown as its default in the help.
constexpr int Standardbreite = 800;
constexpr int Standardhoehe = 600;

// The name of the first Grundfarben entry with this value, else "$" and six uppercase hex digits,
// e.g. 0x123456 without a name gives "$123456".
QString Farbtext(Farbwert f)
{
    for (const Farbname& n : Grundfarben)
        if (n.wert == f)
            return QString::fromLatin1(n.name);
    return QStringLiteral("$%1").arg(f, 6, 16, QLatin1Char('0')).toUpper();
}

// Help defaults are shown with a comma as the decimal separator.
QString Zahltext(long double z) { return QString::fromStdString(ZahlZuText(z, ",")); }

QString Ganzzahltext(std::int32_t n) { return QString::number(n); }

// The start picture's value of an option, for the help text.
QString Vorgabe(const QString& name)
{
    const Grundwerte& w = Startwerte;
    // Only these 17 options have a default to show; the type comes from a default-constructed
    // Auftrag, the rest from Startwerte.
    const std::array<std::pair<const char*, QString>, 17> vorgaben{{
        {"groesse", QStringLiteral("%1x%2").arg(Standardbreite).arg(Standardhoehe)},
        {"links", Zahltext(w.links)},
        {"rechts", Zahltext(w.rechts)},
        {"unten", Zahltext(w.unten)},
        {"oben", Zahltext(w.oben)},
        {"itermax", Ganzzahltext(w.itermax)},
        {"typ", Ganzzahltext(static_cast<std::int32_t>(Auftrag{}.typ))},
        {"hoehenlinien", Ganzzahltext(w.farben.Hoehenlinien)},
        {"bereich1", Ganzzahltext(w.farben.Bereich1)},
        {"bereich2", Ganzzahltext(w.farben.Bereich2)},
        {"bereich3", Ganzzahltext(w.farben.Bereich3)},
        {"bereich1farbe", Farbtext(w.farben.Bereich1Farbe)},
        {"bereich2farbe", Farbtext(w.farben.Bereich2Farbe)},
        {"bereich3farbe", Farbtext(w.farben.Bereich3Farbe)},
        {"zwischenfarbe", Farbtext(w.farben.Zwischenfarbe)},
        {"farbe1", Farbtext(w.farben.Farbe1)},
        {"farbe2", Farbtext(w.farben.Farbe2)},
    }};
    // Any other name yields an empty string; Hilfetext only uses it where the text has a %1.
    for (const auto& [n, wert] : vorgaben)
        if (name == QLatin1String(n))
            return wert;
    return QString();
}

// The upper limit that the help text names as %2.
int Obergrenze(std::string_view name) { return name == "bilder" ? MeisteBilder : Groesstes; }

// The value name comes from the table and the description stays empty, because Hilfetext writes
// the help itself.
QCommandLineOption Parseroption(const Option& o)
{
    const QString name = QString::fromLatin1(o.name);
    if (o.wert == nullptr)
        return QCommandLineOption(name);
    return QCommandLineOption(name, QString(), QString::fromUtf8(o.wert));
}

// Unknown names count as switches.
bool NimmtWert(const QString& name)
{
    for (const Option& o : Optionen)
        if (name == QLatin1String(o.name))
            return o.wert != nullptr;
    return false;
}

// The option name of an argument "--name=..." or "-name".
QString Optionsname(const QString& argument)
{
    // All leading dashes go, then everything from the first '=': "--groesse=800x600" gives
    // "groesse", "-still" gives "still".
    QString name = argument;
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name.section(QLatin1Char('='), 0, 0);
}

// Called only after parse has failed; it reports the first of three causes in order: an unknown
// option, a value given to a switch, a missing value.
[[noreturn]] void Parserfehler(const QCommandLineParser& parser, const QStringList& argumente)
{
    // Unknown options are reported first, so the '=' test below only ever sees known names.
    const QStringList unbekannt = parser.unknownOptionNames();
    if (!unbekannt.isEmpty())
        throw Befehlsfehler("Unbekannte Option '--" + unbekannt.front().toStdString() + "'");
    // E.g. "--still=1": still is a switch, so this throws "nimmt keinen Wert".
    for (const QString& a : argumente)
        if (a.contains(QLatin1Char('=')) && a.startsWith(QLatin1Char('-'))
            && !NimmtWert(Optionsname(a)))
            throw Befehlsfehler("Die Option '--" + Optionsname(a).toStdString()
                                + "' nimmt keinen Wert");
    // A value option takes the next argument whatever it is, so only the
    // last one can lack its value.
    throw Befehlsfehler("Der Option '--" + Optionsname(argumente.back()).toStdString()
                        + "' fehlt der Wert");
}

// The option's value, converted with toStdString, so it arrives in UTF-8.
std::string Text(const QCommandLineParser& parser, const char* name)
{
    return parser.value(QString::fromLatin1(name)).toStdString();
}

bool Gesetzt(const QCommandLineParser& parser, const char* name)
{
    return parser.isSet(QString::fromLatin1(name));
}

// A number's decimal separator: a comma where there is one, else a point.
std::string_view Trenner(const std::string& text)
{
    // E.g. "-0,75" gives "," and "1.5" gives ".".
    return text.find(',') != std::string::npos ? "," : ".";
}

// A bound option: its extended value as ever, and its text in file
// notation, every digit kept.
void LiesGrenze(const QCommandLineParser& parser, const char* name, long double& wert,
                std::string& text)
{
    // An unset option leaves both the value and the text as they were, so the start picture's or
    // the view's bound stays.
    if (!Gesetzt(parser, name))
        return;
    const std::string eingabe = Text(parser, name);
    // The value and the file-notation text are both read with the same separator, so they come
    // from the same digits.
    wert = TextZuZahl(eingabe, Trenner(eingabe));
    text = InDateischreibweise(eingabe, Trenner(eingabe));
}

// An unset option leaves wert unchanged; conversion errors from TextZuGanzzahl are not caught
// here.
void LiesGanzzahl(const QCommandLineParser& parser, const char* name, std::int32_t& wert)
{
    if (Gesetzt(parser, name))
        wert = TextZuGanzzahl(Text(parser, name));
}

// A threshold in percent of itermax, 0 .. SchwelleMax as in a view.
void LiesProzent(const QCommandLineParser& parser, const char* name, std::int32_t& wert)
{
    // E.g. "-5" is converted and then refused with the allowed range in the message.
    if (!Gesetzt(parser, name))
        return;
    const std::int32_t prozent = TextZuGanzzahl(Text(parser, name));
    if (prozent < 0 || prozent > SchwelleMax)
        throw Befehlsfehler("Der Wert " + std::to_string(prozent) + " von '--" + name
                            + "' ist keine ganze Zahl von 0 bis " + std::to_string(SchwelleMax));
    wert = prozent;
}

// A colour identifier (clYellow, any case) or a number 0x00BBGGRR in the
// integer forms of the edits ($00FFFF, 0x00FFFF, 65535). The desktop's
// system colours exist only in the window.
Farbwert Farbe(const std::string& text)
{
    // Names are matched case-insensitively on the trimmed text, so "clyellow" works as well.
    const QString t = QString::fromStdString(text).trimmed();
    for (const Farbname& f : Grundfarben)
        if (t.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.wert;
    // A conversion failure is swallowed so that a non-number and a number outside 0 .. 0xFFFFFF,
    // e.g. 16777216, both end in the one message below.
    try {
        const std::int32_t wert = TextZuGanzzahl(text);
        if (wert >= 0 && wert <= 0xFFFFFF)
            return static_cast<Farbwert>(wert);
    } catch (const Konvertierungsfehler&) {
    }
    throw Befehlsfehler("'" + text
                        + "' ist keine gültige Farbe (ein Name wie clYellow oder "
                          "eine Zahl $BBGGRR von $000000 bis $FFFFFF)");
}

// An unset option keeps the colour from the start picture or the view.
void LiesFarbe(const QCommandLineParser& parser, const char* name, Farbwert& wert)
{
    if (Gesetzt(parser, name))
        wert = Farbe(Text(parser, name));
}

// 1 .. Groesstes, or a clear refusal.
int Seite(const QString& text, const QString& ganz)
{
    // Read as a long long so that an int-sized value above Groesstes gets the "too big" message;
    // "0", "-3" or "abc" get the "invalid size" message.
    bool gut = false;
    const qlonglong wert = text.toLongLong(&gut);
    if (!gut || wert < 1)
        throw Befehlsfehler("'" + ganz.toStdString()
                            + "' ist keine gültige Größe (BREITExHOEHE, z. B. 800x600)");
    if (wert > Groesstes)
        throw Befehlsfehler("Die Größe '" + ganz.toStdString()
                            + "' ist zu groß: Breite und Höhe sind höchstens "
                            + std::to_string(Groesstes) + " Pixel (die Grenze des PNG-Formats)");
    return static_cast<int>(wert);
}

// The default is set first, so an absent --groesse yields 800 x 600.
void LiesGroesse(const QCommandLineParser& parser, Auftrag& a)
{
    a.breite = Standardbreite;
    a.hoehe = Standardhoehe;
    if (!Gesetzt(parser, "groesse"))
        return;
    const QString text = parser.value(QStringLiteral("groesse"));
    // 'x' splits in either case, and empty parts are kept: "800X600" works, "800x" fails in Seite
    // on the empty part, "800x600x2" has three parts and is refused.
    const QStringList teile =
        text.trimmed().split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (teile.size() != 2)
        throw Befehlsfehler("'" + text.toStdString()
                            + "' ist keine gültige Größe (BREITExHOEHE, z. B. 800x600)");
    a.breite = Seite(teile[0], text);
    a.hoehe = Seite(teile[1], text);
}

// Reads the view from the file named by the option's value.
fraktal::Ansicht Ansichtsdatei(const QCommandLineParser& parser, const char* name)
{
    return LiesAnsichtsdatei(parser.value(QString::fromLatin1(name)));
}

// The bound texts of a view (file notation already).
Grenztexte Raender(const fraktal::Ansicht& v) { return {v.links, v.rechts, v.unten, v.oben}; }

// The desktop's system colours exist only in the window.
void PruefeFarben(const fraktal::Ansicht& v)
{
    // All six colours of the view are checked.
    const fraktal::Farbgebung& g = v.farben;
    for (const Farbwert f :
         {g.Bereich1Farbe, g.Bereich2Farbe, g.Bereich3Farbe, g.Zwischenfarbe, g.Farbe1, g.Farbe2})
        if (IstSystemfarbe(f))
            throw Befehlsfehler("Die Ansicht verwendet eine Systemfarbe; die gibt es nur im "
                                "Fenster (ohne Fenster nur Farben $BBGGRR)");
}

// The view's bound texts are taken and the numbers derived from them through Werte, so p and texte
// describe the same bounds.
void UebernimmAnsicht(const fraktal::Ansicht& v, Auftrag& a)
{
    // Checked before anything in a is changed, so a refused view leaves the Auftrag as it was.
    PruefeFarben(v);
    Zeichenparameter& p = a.p;
    a.texte = Raender(v);
    const Grenzen g = Werte(a.texte);
    p.links = g.links;
    p.rechts = g.rechts;
    p.unten = g.unten;
    p.oben = g.oben;
    p.itermax = TextZuGanzzahl(v.itermax);
    a.typ = v.typ;
    p.farben = v.farben;
}

// The start picture, or the view of --ansicht; single options go over it.
void LiesAnsicht(const QCommandLineParser& parser, Auftrag& a)
{
    // Order matters: the start picture first, then the --ansicht view over it, then each single
    // option over both.
    Zeichenparameter& p = a.p;
    SetzeStartwerte(p);
    p.links = Startwerte.links;
    p.rechts = Startwerte.rechts;
    p.unten = Startwerte.unten;
    p.oben = Startwerte.oben;
    p.itermax = Startwerte.itermax;
    // Without a view the texts are written from the start values with a point as separator.
    a.texte = {ZahlZuText(p.links, "."), ZahlZuText(p.rechts, "."), ZahlZuText(p.unten, "."),
               ZahlZuText(p.oben, ".")};
    if (Gesetzt(parser, "ansicht"))
        UebernimmAnsicht(Ansichtsdatei(parser, "ansicht"), a);
    LiesGrenze(parser, "links", p.links, a.texte.links);
    LiesGrenze(parser, "rechts", p.rechts, a.texte.rechts);
    LiesGrenze(parser, "unten", p.unten, a.texte.unten);
    LiesGrenze(parser, "oben", p.oben, a.texte.oben);
    LiesGanzzahl(parser, "itermax", p.itermax);
    // Checked after both the view and --itermax, so either source is held to the same limit.
    PruefeItermax(p.itermax);
    // The type goes through its number whether or not --typ is given, so a view's type also passes
    // FunktionstypAusNummer.
    auto typ = static_cast<std::int32_t>(a.typ);
    LiesGanzzahl(parser, "typ", typ);
    a.typ = FunktionstypAusNummer(typ);
    LiesProzent(parser, "hoehenlinien", p.farben.Hoehenlinien);
    LiesProzent(parser, "bereich1", p.farben.Bereich1);
    LiesProzent(parser, "bereich2", p.farben.Bereich2);
    LiesProzent(parser, "bereich3", p.farben.Bereich3);
    LiesFarbe(parser, "bereich1farbe", p.farben.Bereich1Farbe);
    LiesFarbe(parser, "bereich2farbe", p.farben.Bereich2Farbe);
    LiesFarbe(parser, "bereich3farbe", p.farben.Bereich3Farbe);
    LiesFarbe(parser, "zwischenfarbe", p.farben.Zwischenfarbe);
    LiesFarbe(parser, "farbe1", p.farben.Farbe1);
    LiesFarbe(parser, "farbe2", p.farben.Farbe2);
    // The switch can only turn relative thresholds on; a view that has them keeps them.
    if (Gesetzt(parser, "schwellen-relativ"))
        p.farben.SchwellenRelativ = true;
}

// Returns K in 1 .. anzahl or throws; called with an empty text it always throws, which LiesNur
// uses to report a malformed selection.
int Bildnummer(const QString& text, int anzahl, const QString& ganz)
{
    bool gut = false;
    const int k = text.toInt(&gut);
    if (!gut || k < 1 || k > anzahl)
        throw Befehlsfehler("'" + ganz.toStdString()
                            + "' ist keine gültige Bildauswahl: --nur K "
                              "oder K-L mit 1 <= K <= L <= "
                            + std::to_string(anzahl));
    return k;
}

// Without --nur every frame is drawn. With anzahl 10, "3-5" gives frames 3 to 5, and "4" has one
// part, so front and back both give 4.
void LiesNur(const QCommandLineParser& parser, Folgeauftrag& f)
{
    f.von = 1;
    f.bis = f.anzahl;
    if (!Gesetzt(parser, "nur"))
        return;
    const QString text = parser.value(QStringLiteral("nur")).trimmed();
    const QStringList teile = text.split(QLatin1Char('-'));
    // "3-5-7" is refused here; "-3" splits into "" and "3" and fails on the empty part.
    if (teile.size() > 2)
        Bildnummer(QString(), f.anzahl, text);
    f.von = Bildnummer(teile.front(), f.anzahl, text);
    f.bis = Bildnummer(teile.back(), f.anzahl, text);
    // "5-3" is refused because its end lies before its start.
    if (f.bis < f.von)
        Bildnummer(QString(), f.anzahl, text);
}

// In the order of Grenztexte: links, rechts, unten, oben.
constexpr std::array<const char*, 4> Zielnamen{"bis-links", "bis-rechts", "bis-unten", "bis-oben"};

// The last frame's bounds: those of the --bis view, or the four --bis-…
// values; never a mixture.
Grenztexte LiesZiel(const QCommandLineParser& parser)
{
    // With --bis, any --bis-… value is an error.
    if (Gesetzt(parser, "bis")) {
        for (const char* name : Zielnamen)
            if (Gesetzt(parser, name))
                throw Befehlsfehler(std::string("Die Optionen '--bis' und '--") + name
                                    + "' schließen einander aus");
        return Raender(Ansichtsdatei(parser, "bis"));
    }
    // Without --bis, all four values are required.
    std::array<std::string, 4> ziel{};
    for (std::size_t i = 0; i < Zielnamen.size(); ++i) {
        if (!Gesetzt(parser, Zielnamen[i]))
            throw Befehlsfehler(std::string("Für die Zoomfolge fehlt --") + Zielnamen[i]);
        long double wert = 0;
        // Only the text is kept; LiesFolge derives the values from the texts through Werte.
        LiesGrenze(parser, Zielnamen[i], wert, ziel[i]);
    }
    return {ziel[0], ziel[1], ziel[2], ziel[3]};
}

// Without --bis-itermax, f.bisItermax keeps the value it had in the value-initialized
// Folgeauftrag.
void LiesBisItermax(const QCommandLineParser& parser, Folgeauftrag& f)
{
    if (!Gesetzt(parser, "bis-itermax"))
        return;
    const std::int32_t n = TextZuGanzzahl(Text(parser, "bis-itermax"));
    if (n < 1)
        throw Befehlsfehler("Der Wert von --bis-itermax muss mindestens 1 sein");
    f.bisItermax = n;
}

// Without --bilder every option that belongs only to a sequence is refused, so none of them is
// silently ignored.
void LiesFolge(const QCommandLineParser& parser, Auftrag& a)
{
    if (!Gesetzt(parser, "bilder")) {
        if (Gesetzt(parser, "bis"))
            throw Befehlsfehler("Die Option '--bis' gilt nur für eine Zoomfolge (--bilder)");
        for (const char* name : Zielnamen)
            if (Gesetzt(parser, name))
                throw Befehlsfehler(std::string("Die Option '--") + name
                                    + "' gilt nur für eine Zoomfolge (--bilder)");
        for (const char* name : {"nur", "bis-itermax"})
            if (Gesetzt(parser, name))
                throw Befehlsfehler(std::string("Die Option '--") + name
                                    + "' gilt nur für eine Zoomfolge (--bilder)");
        return;
    }
    Folgeauftrag f{};
    // The frame count must be 2 .. MeisteBilder.
    f.anzahl = TextZuGanzzahl(Text(parser, "bilder"));
    if (f.anzahl < 2)
        throw Befehlsfehler("Eine Zoomfolge hat mindestens 2 Bilder");
    if (f.anzahl > MeisteBilder)
        throw Befehlsfehler("Eine Zoomfolge hat höchstens " + std::to_string(MeisteBilder)
                            + " Bilder, nicht " + std::to_string(f.anzahl));
    // The targets are read as texts and their numbers derived from them, as for the first frame.
    f.zieltexte = LiesZiel(parser);
    f.ziel = Werte(f.zieltexte);
    PruefeFolge(a.texte, f.zieltexte);
    // tief is set when the first or the last frame fails RasterGenau at the picture's size.
    f.tief =
        !RasterGenau(a.texte, a.breite, a.hoehe) || !RasterGenau(f.zieltexte, a.breite, a.hoehe);
    // The 80-bit frames need widths that are finite and nonzero in 80 bits.
    if (!f.tief)
        PruefeFolge({a.p.links, a.p.rechts, a.p.unten, a.p.oben}, f.ziel);
    // LiesNur comes after f.anzahl is set, since it checks the frame numbers against it.
    LiesBisItermax(parser, f);
    LiesNur(parser, f);
    // The pattern is built and discarded: only its construction, with its checks of the name,
    // matters here.
    Dateimuster{a.ausgabe};
    if (!a.anzahlen.isEmpty())
        Dateimuster{a.anzahlen};
    // f reaches the Auftrag only after every check has passed.
    a.folge = f;
}

// A TIFF name, so that the counts are not taken for a picture.
void LiesAnzahlen(const QCommandLineParser& parser, Auftrag& a)
{
    // The ending is checked without regard to case: "X.TIFF" passes, "x.png" is refused.
    if (!Gesetzt(parser, "anzahlen"))
        return;
    a.anzahlen = parser.value(QStringLiteral("anzahlen"));
    if (!a.anzahlen.endsWith(QLatin1String(".tif"), Qt::CaseInsensitive)
        && !a.anzahlen.endsWith(QLatin1String(".tiff"), Qt::CaseInsensitive))
        throw Befehlsfehler("Die Anzahldatei '" + a.anzahlen.toStdString()
                            + "' braucht die Endung .tif oder .tiff");
}

} // namespace

// Compares with the table's names without dashes, the short forms h, ? and v included.
bool IstOption(const QString& name)
{
    return std::any_of(Optionen.begin(), Optionen.end(),
                       [&name](const Option& o) { return name == QLatin1String(o.name); });
}

Auftrag LiesBefehlszeile(const QStringList& argumente)
{
    QCommandLineParser parser;
    // Single-dash words count as long options: "-ausgabe" is "--ausgabe", and "-still" is one
    // option, not five letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option& o : Optionen)
        parser.addOption(Parseroption(o));
    // The parser wants a program name first.
    if (!parser.parse(QStringList(QString()) + argumente))
        Parserfehler(parser, argumente);
    // A file to open belongs to the window, so here any positional argument is refused.
    if (!parser.positionalArguments().isEmpty())
        throw Befehlsfehler("Unerwartetes Argument '"
                            + parser.positionalArguments().front().toStdString() + "'");

    Auftrag a;
    // Help and version are looked at before --ausgabe is required, so "--help" alone works.
    a.hilfe = Gesetzt(parser, "help") || Gesetzt(parser, "h") || Gesetzt(parser, "?");
    a.version = Gesetzt(parser, "version") || Gesetzt(parser, "v");
    if (a.hilfe || a.version)
        return a;
    // An empty value such as "--ausgabe=" is refused like a missing option.
    if (!Gesetzt(parser, "ausgabe") || parser.value(QStringLiteral("ausgabe")).isEmpty())
        throw Befehlsfehler("Ohne Fenster braucht das Programm --ausgabe DATEI.png");
    a.ausgabe = parser.value(QStringLiteral("ausgabe"));
    a.still = Gesetzt(parser, "still");
    LiesAnzahlen(parser, a);
    LiesGroesse(parser, a);
    // Comes after LiesGroesse because the name check needs the width and height.
    PruefeBildname(a.ausgabe, a.breite, a.hoehe);
    LiesAnsicht(parser, a);
    LiesFolge(parser, a);
    return a;
}

// programm fills the %1 of the header; each option then adds one line.
QString Hilfetext(const QString& programm)
{
    QString text = QStringLiteral("Aufruf: %1 [--ausgabe DATEI.png [OPTIONEN]]\n\n"
                                  "Ohne Optionen öffnet sich das Fenster. Mit --ausgabe zeichnet "
                                  "das Programm ohne Fenster und ohne\nBildschirm ein Bild "
                                  "beliebiger Größe oder eine Zoomfolge in PNG-, JPEG- oder "
                                  "TIFF-Dateien\n(nach der Endung). Zahlen mit Komma oder Punkt, "
                                  "Farben als Name (clYellow) oder $BBGGRR.\n\nOptionen:\n")
                       .arg(programm);
    // The short forms have no text and are skipped.
    for (const Option& o : Optionen) {
        if (o.text == nullptr)
            continue;
        QString links = QStringLiteral("  --") + QString::fromLatin1(o.name);
        if (o.wert != nullptr)
            links += QLatin1Char(' ') + QString::fromUtf8(o.wert);
        QString beschreibung = QString::fromUtf8(o.text);
        const QString vorgabe = Vorgabe(QString::fromLatin1(o.name));
        // %2 is replaced first as plain text, so %1 remains the only placeholder for arg, which is
        // called only where %1 is present.
        beschreibung.replace(QLatin1String("%2"), QString::number(Obergrenze(o.name)));
        if (beschreibung.contains(QLatin1String("%1")))
            beschreibung = beschreibung.arg(vorgabe);
        // The name column is padded to 28 characters; a longer name is not cut off.
        text += links.leftJustified(28) + QLatin1Char(' ') + beschreibung + QLatin1Char('\n');
    }
    // These are the codes that Befehlsfehler and Schreibfehler stand for.
    text += QStringLiteral("\nRückgabewert: 0 fertig, 1 Zeichnen oder Schreiben misslungen, "
                           "2 ungültige Optionen.\n");
    return text;
}

} // namespace fraktal::stapel
