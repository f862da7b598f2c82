#include "fraktal/Stapellauf.h"

#include "Befehlsfehler.h"
#include "Befehlszeile.h"
#include "Dateiname.h"
#include "Folge.h"
#include "Fortschritt.h"
#include "Pngdatei.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Fehler.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Version.h"
#include "fraktal/Zeichenband.h"
#include "fraktal/Zeichenwerk.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fraktal {

namespace {

using stapel::Auftrag;

// About this many pixels per band: a few tens of megabytes of counts and
// colours whatever the picture's size, and rows enough for every worker.
constexpr std::int64_t Bandpixel = std::int64_t{1} << 22;

// The W x H picture as the renderer sees it, holding the rows of one band
// as RGB; each finished row counts for the progress.
class Bandspeicher final : public Pixelziel {
public:
    Bandspeicher(int breite, int hoehe, stapel::Fortschritt& fortschritt)
        : breite_(breite)
        , hoehe_(hoehe)
        , zeilen_(static_cast<int>(std::clamp<std::int64_t>(Bandpixel / breite, 1, hoehe)))
        , rgb_(static_cast<std::size_t>(zeilen_) * Zeilenbytes())
        , fortschritt_(fortschritt)
    {
    }

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }
    int Zeilen() const { return zeilen_; }

    void Beginne(int ersteZeile) { erste_ = ersteZeile; }

    const std::uint8_t* Zeile(int y) const
    {
        return rgb_.data() + static_cast<std::size_t>(y - erste_) * Zeilenbytes();
    }

protected:
    void Schreibe(int x, int y, Farbwert f) override
    {
        std::uint8_t* punkt = rgb_.data() + static_cast<std::size_t>(y - erste_) * Zeilenbytes()
            + static_cast<std::size_t>(x) * 3;
        punkt[0] = Rotanteil(f);
        punkt[1] = Gruenanteil(f);
        punkt[2] = Blauanteil(f);
        if (x == breite_ - 1)
            fortschritt_.Zeile();
    }

private:
    std::size_t Zeilenbytes() const { return static_cast<std::size_t>(breite_) * 3; }

    int breite_;
    int hoehe_;
    int zeilen_;
    int erste_ = 0;
    std::vector<std::uint8_t> rgb_;
    stapel::Fortschritt& fortschritt_;
};

// Band by band from the top, each band's rows into the PNG as soon as the
// band is drawn.
void ZeichneDatei(const Auftrag& a, const Zeichenparameter& p, const QString& name,
                  Zeichenwerk& werk, stapel::Fortschritt& fortschritt)
{
    stapel::Pngdatei png(name, a.breite, a.hoehe);
    Bandspeicher band(a.breite, a.hoehe, fortschritt);
    for (int erste = 0; erste < a.hoehe; erste += band.Zeilen()) {
        const int zeilen = std::min(band.Zeilen(), a.hoehe - erste);
        band.Beginne(erste);
        ZeichneBand(p, a.typ, band, erste, zeilen, werk);
        for (int y = erste; y < erste + zeilen; ++y)
            png.SchreibeZeile(band.Zeile(y));
    }
    png.Fertig();
}

Zeichenparameter Bildparameter(const Auftrag& a, int k)
{
    Zeichenparameter p = a.p;
    const stapel::Grenzen g =
        stapel::Folgebild({p.links, p.rechts, p.unten, p.oben}, a.folge->ziel, k, a.folge->anzahl);
    p.links = g.links;
    p.rechts = g.rechts;
    p.unten = g.unten;
    p.oben = g.oben;
    return p;
}

void Zeichne(const Auftrag& a, std::ostream& fehler, bool terminal)
{
    Zeichenwerk werk;
    const int von = a.folge ? a.folge->von : 1;
    const int bis = a.folge ? a.folge->bis : 1;
    stapel::Fortschritt fortschritt(fehler, terminal && !a.still,
                                    static_cast<std::int64_t>(a.hoehe) * (bis - von + 1));
    if (!a.folge) {
        ZeichneDatei(a, a.p, a.ausgabe, werk, fortschritt);
    } else {
        const stapel::Dateimuster muster(a.ausgabe);
        for (int k = von; k <= bis; ++k) {
            fortschritt.Bild(k, a.folge->anzahl);
            ZeichneDatei(a, Bildparameter(a, k), muster.Name(k), werk, fortschritt);
        }
    }
    fortschritt.Ende();
}

void Melde(std::ostream& fehler, const std::string& meldung)
{
    fehler << Fehlertext(meldung) << std::endl;
}

QString Programmname() { return QStringLiteral("ruridoduzadezuri"); }

// The options that choose the command-line face.
constexpr std::array<std::string_view, 6> Stapelschalter{"ausgabe", "help",    "h",
                                                         "?",       "version", "v"};

// The name of an option argument "-name", "--name" or "--name=wert"; empty
// for anything else ("-", "--", "---name", a file).
std::string_view Optionsname(std::string_view a)
{
    if (a.size() < 2 || a[0] != '-')
        return {};
    a.remove_prefix(a[1] == '-' ? 2 : 1);
    if (a.empty() || a[0] == '-')
        return {};
    return a.substr(0, a.find('='));
}

// An option left for the window, where none is known (Qt has taken its own).
[[noreturn]] void Fensteroption(const QString& argument)
{
    const QString option = argument.section(QLatin1Char('='), 0, 0);
    QString name = option;
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    if (stapel::IstOption(name))
        throw stapel::Befehlsfehler(
            "Die Option '" + option.toStdString()
            + "' gibt es nur ohne Fenster, zusammen mit --ausgabe DATEI.png");
    throw stapel::Befehlsfehler("Unbekannte Option '" + option.toStdString() + "'");
}

} // namespace

bool IstStapelaufruf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--")
            return false;
        const std::string_view name = Optionsname(a);
        if (std::find(Stapelschalter.begin(), Stapelschalter.end(), name) != Stapelschalter.end())
            return true;
    }
    return false;
}

QString Fensterdatei(const QStringList& argumente)
{
    QStringList dateien;
    bool optionen = true;
    for (const QString& a : argumente) {
        if (optionen && a == QLatin1String("--"))
            optionen = false;
        else if (optionen && a.size() > 1 && a.startsWith(QLatin1Char('-')))
            Fensteroption(a);
        else
            dateien.append(a);
    }
    if (dateien.size() > 1)
        throw stapel::Befehlsfehler(QStringLiteral("Es lässt sich nur eine Datei öffnen, nicht %1")
                                        .arg(dateien.size())
                                        .toStdString());
    return dateien.value(0);
}

int Stapellauf(int argc, char** argv)
{
    const QCoreApplication anwendung(argc, argv);
    QStringList argumente = QCoreApplication::arguments();
    argumente.removeFirst();
    return Stapellauf(argumente, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}

int Stapellauf(const QStringList& argumente, std::ostream& aus, std::ostream& fehler, bool terminal)
{
    Auftrag a;
    try {
        a = stapel::LiesBefehlszeile(argumente);
    } catch (const Fehler& f) {
        Melde(fehler, f.what());
        fehler << "Hilfe: " << Programmname().toStdString() << " --help" << std::endl;
        return 2;
    }
    if (a.hilfe) {
        aus << stapel::Hilfetext(Programmname()).toStdString() << std::flush;
        return 0;
    }
    if (a.version) {
        aus << "Ruridoduzadezuri " << Produktversion << std::endl;
        return 0;
    }
    try {
        Zeichne(a, fehler, terminal);
    } catch (const std::bad_alloc&) {
        Melde(fehler, "Zu wenig Arbeitsspeicher");
        return 1;
    } catch (const std::exception& f) {
        if (terminal && !a.still)
            fehler << '\n';
        Melde(fehler, f.what());
        return 1;
    }
    return 0;
}

} // namespace fraktal
