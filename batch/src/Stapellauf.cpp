#include "fraktal/Stapellauf.h"

#include "Anzahldatei.h"
#include "Befehlsfehler.h"
#include "Befehlszeile.h"
#include "Bilddatei.h"
#include "Dateiname.h"
#include "Folge.h"
#include "Fortschritt.h"
#include "fraktal/Anzahlbild.h"
#include "fraktal/Farbregeln.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Fehler.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Referenzvorrat.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Tiefzeichnen.h"
#include "fraktal/Version.h"
#include "fraktal/Zeichenband.h"
#include "fraktal/Zeichenwerk.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>
#include <system_error>
#include <thread>
#include <utility>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace fraktal {

namespace {

using stapel::Auftrag;

// About this many pixels per band: a few tens of megabytes of counts and
// colours whatever the picture's size, and rows enough for every worker.
constexpr std::int64_t Bandpixel = std::int64_t{1} << 22;

// The W x H picture as the renderer sees it, holding the rows of one band
// as RGB, and their step counts when kept; each finished row counts for
// the progress.
class Bandspeicher final : public Pixelziel {
public:
    Bandspeicher(int breite, int hoehe, bool anzahlen, stapel::Fortschritt& fortschritt)
        : breite_(breite)
        , hoehe_(hoehe)
        , zeilen_(Bandzeilen(breite, hoehe))
        , rgb_(static_cast<std::size_t>(zeilen_) * Zeilenbytes())
        , anzahl_(anzahlen ? static_cast<std::size_t>(zeilen_) * Breitemass() : 0)
        , fortschritt_(fortschritt)
    {
    }

    // Rows of a band of a picture of that size.
    static int Bandzeilen(int breite, int hoehe)
    {
        return static_cast<int>(std::clamp<std::int64_t>(Bandpixel / breite, 1, hoehe));
    }

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }
    int Zeilen() const { return zeilen_; }

    // The band's first `zeilen` rows coloured anew from their kept counts,
    // not counted as progress again.
    void Faerbe(const Farbregeln& regeln, std::int32_t itermax, int zeilen)
    {
        for (int y = erste_; y < erste_ + zeilen; ++y) {
            const std::span<const std::int32_t> n = Anzahlzeile(y);
            for (std::size_t x = 0; x < n.size(); ++x)
                Punkt(static_cast<int>(x), y, regeln.Farbe(n[x], n[x] == itermax));
        }
    }

    void Beginne(int ersteZeile) { erste_ = ersteZeile; }

    const std::uint8_t* Zeile(int y) const
    {
        return rgb_.data() + static_cast<std::size_t>(y - erste_) * Zeilenbytes();
    }

    // The counts of the band's first `zeilen` rows (kept counts only).
    std::span<std::int32_t> Anzahlen(int zeilen)
    {
        return std::span(anzahl_).first(static_cast<std::size_t>(zeilen) * Breitemass());
    }

    std::span<const std::int32_t> Anzahlzeile(int y) const
    {
        return std::span(anzahl_).subspan(static_cast<std::size_t>(y - erste_) * Breitemass(),
                                          Breitemass());
    }

protected:
    void Schreibe(int x, int y, Farbwert f) override
    {
        Punkt(x, y, f);
        if (x == breite_ - 1)
            fortschritt_.Zeile();
    }

    void SchreibeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n) override
    {
        if (anzahl_.empty())
            return;
        std::copy_n(
            anzahlen, n,
            anzahl_.begin()
                + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - erste_) * Breitemass()
                                              + static_cast<std::size_t>(x0)));
    }

private:
    void Punkt(int x, int y, Farbwert f)
    {
        std::uint8_t* punkt = rgb_.data() + static_cast<std::size_t>(y - erste_) * Zeilenbytes()
            + static_cast<std::size_t>(x) * 3;
        punkt[0] = Rotanteil(f);
        punkt[1] = Gruenanteil(f);
        punkt[2] = Blauanteil(f);
    }

    std::size_t Breitemass() const { return static_cast<std::size_t>(breite_); }
    std::size_t Zeilenbytes() const { return Breitemass() * 3; }

    int breite_;
    int hoehe_;
    int zeilen_;
    int erste_ = 0;
    std::vector<std::uint8_t> rgb_;
    std::vector<std::int32_t> anzahl_;
    stapel::Fortschritt& fortschritt_;
};

// One picture: its settings (bounds in extended), its exact bound texts,
// and the path: genau for the extended renderer, as ever, else the deep one.
struct Bild {
    Zeichenparameter p;
    Grenztexte texte;
    bool genau;
};

// The picture file and, when asked for, the count file, rows from the top.
// The count file is finished first and removed again when the picture
// fails, so both files appear, or neither.
class Bilddateien {
public:
    Bilddateien(const QString& bild, const QString& anzahlen, int breite, int hoehe)
        : bild_(stapel::OeffneBilddatei(bild, breite, hoehe))
        , anzahlname_(anzahlen)
    {
        if (!anzahlen.isEmpty()) {
            anzahl_.emplace(anzahlen, breite, hoehe);
            zeile_.resize(static_cast<std::size_t>(breite));
        }
    }

    bool MitAnzahlen() const { return anzahl_.has_value(); }

    void SchreibeZeile(const std::uint8_t* rgb, std::span<const std::int32_t> anzahlen)
    {
        bild_->SchreibeZeile(rgb);
        if (!anzahl_)
            return;
        std::copy(anzahlen.begin(), anzahlen.end(), zeile_.begin());
        anzahl_->SchreibeZeile(zeile_);
    }

    void Fertig()
    {
        if (!anzahl_) {
            bild_->Fertig();
            return;
        }
        anzahl_->Fertig();
        try {
            bild_->Fertig();
        } catch (...) {
            QFile::remove(anzahlname_);
            throw;
        }
    }

private:
    std::unique_ptr<stapel::Bilddatei> bild_;
    QString anzahlname_;
    std::optional<stapel::Anzahldatei> anzahl_;
    std::vector<std::uint32_t> zeile_; // counts are never negative
};

// A band of the deep path: the counts straight into the band, each row
// coloured as soon as it is counted, by the rule ZeichneTief colours with.
void ZaehleBand(Tiefzeichner& zeichner, const Zeichenparameter& p, Bandspeicher& band, int erste,
                int zeilen, Zeichenwerk& werk, const std::stop_token& halt)
{
    const Farbregeln regeln(p);
    std::vector<Farbwert> farben(static_cast<std::size_t>(band.Breite()));
    zeichner.Zaehle(erste, zeilen, werk, band.Anzahlen(zeilen), halt, [&](int zeile) {
        const std::span<const std::int32_t> n = band.Anzahlzeile(zeile);
        for (std::size_t i = 0; i < n.size(); ++i)
            farben[i] = regeln.Farbe(n[i], n[i] == p.itermax);
        band.SetzeZeile(0, zeile, farben.data(), band.Breite());
    });
}

// A drawing stopped through its stop_token: its unfinished files are gone.
struct Angehalten { };

// How often a picture's points are counted: twice where its thresholds are
// relative to the picture and it takes more than one band, since its n0
// must be known before its first row goes into the file; the first time
// for n0 alone. A picture of one band is counted, then coloured.
int Zaehlgaenge(const Zeichenparameter& p, int breite, int hoehe)
{
    return p.farben.SchwellenRelativ && Bandspeicher::Bandzeilen(breite, hoehe) < hoehe ? 2 : 1;
}

// Band by band from the top, each band's rows into the files as soon as the
// band is drawn. The deep path takes its reference orbit from vorrat once,
// for all bands, before any file is begun (a halt stops its computation).
// Thresholds relative to the picture: each band is coloured anew from its
// counts by the picture's rules once n0 is known (see Zaehlgaenge). Once
// halt is requested, the files are dropped unfinished (their temporary
// files removed) and Angehalten is thrown.
void ZeichneDatei(const Auftrag& a, const Bild& bild, const QString& name,
                  const QString& anzahlname, Zeichenwerk& werk, Referenzvorrat& vorrat,
                  stapel::Fortschritt& fortschritt, const std::stop_token& halt)
{
    std::optional<Tiefzeichner> tief;
    try {
        if (!bild.genau)
            tief.emplace(bild.texte, a.typ, bild.p.itermax, a.breite, a.hoehe, vorrat, halt);
    } catch (const Zeichenabbruch&) {
        throw Angehalten{};
    }
    Bilddateien dateien(name, anzahlname, a.breite, a.hoehe);
    const bool relativ = bild.p.farben.SchwellenRelativ;
    Bandspeicher band(a.breite, a.hoehe, tief || dateien.MitAnzahlen() || relativ, fortschritt);
    const auto zeichneBand = [&](int erste, int zeilen) {
        band.Beginne(erste);
        try {
            if (tief)
                ZaehleBand(*tief, bild.p, band, erste, zeilen, werk, halt);
            else
                ZeichneBand(bild.p, a.typ, band, erste, zeilen, werk, halt);
        } catch (const Zeichenabbruch&) {
            throw Angehalten{};
        }
        if (halt.stop_requested())
            throw Angehalten{};
    };
    const auto baender = [&](const auto& je) {
        for (int erste = 0; erste < a.hoehe; erste += band.Zeilen())
            je(erste, std::min(band.Zeilen(), a.hoehe - erste));
    };
    std::optional<Fluchtminimum> minimum;
    if (Zaehlgaenge(bild.p, a.breite, a.hoehe) == 2) {
        minimum.emplace(bild.p.itermax);
        baender([&](int erste, int zeilen) {
            zeichneBand(erste, zeilen);
            minimum->Nimm(band.Anzahlen(zeilen));
        });
    }
    baender([&](int erste, int zeilen) {
        zeichneBand(erste, zeilen);
        if (relativ) {
            if (!minimum) {
                minimum.emplace(bild.p.itermax);
                minimum->Nimm(band.Anzahlen(zeilen));
            }
            if (minimum->N0() > 0)
                band.Faerbe(Farbregeln(bild.p, minimum->N0()), bild.p.itermax, zeilen);
        }
        for (int y = erste; y < erste + zeilen; ++y)
            dateien.SchreibeZeile(band.Zeile(y),
                                  dateien.MitAnzahlen() ? band.Anzahlzeile(y)
                                                        : std::span<const std::int32_t>());
    });
    dateien.Fertig();
}

Bild Einzelbild(const Auftrag& a)
{
    return {a.p, a.texte, RasterGenau(a.texte, a.breite, a.hoehe)};
}

void SetzeGrenzen(Zeichenparameter& p, const stapel::Grenzen& g)
{
    p.links = g.links;
    p.rechts = g.rechts;
    p.unten = g.unten;
    p.oben = g.oben;
}

// Frame k: between two shallow ends in 80 bits by the extended renderer,
// exactly as ever (the texts are not used then); otherwise its texts
// formed in MPFR, its extended bounds read from them, and its path by them.
Bild Folgenbild(const Auftrag& a, int k)
{
    const stapel::Folgeauftrag& f = *a.folge;
    Bild bild{a.p, a.texte, true};
    if (f.bisItermax)
        bild.p.itermax = stapel::Folgeitermax(a.p.itermax, *f.bisItermax, k, f.anzahl);
    if (!f.tief) {
        SetzeGrenzen(
            bild.p,
            stapel::Folgebild({a.p.links, a.p.rechts, a.p.unten, a.p.oben}, f.ziel, k, f.anzahl));
        return bild;
    }
    bild.texte = stapel::Tieffolgebild(a.texte, f.zieltexte, k, f.anzahl, a.breite, a.hoehe);
    SetzeGrenzen(bild.p, stapel::Werte(bild.texte));
    bild.genau = RasterGenau(bild.texte, a.breite, a.hoehe);
    return bild;
}

// The frames of a deep sequence draw against one orbit where they can: at
// the centre of its deeper end, which lies in every frame (see
// Referenzvorrat::Bevorzuge), with that end's precision and the reserve.
void BevorzugeFolgenende(const Auftrag& a, Referenzvorrat& vorrat)
{
    const Tiefansicht anfang(a.texte, a.breite, a.hoehe);
    const Tiefansicht ende(a.folge->zieltexte, a.breite, a.hoehe);
    const Tiefansicht& tiefer = anfang.Bits() > ende.Bits() ? anfang : ende;
    vorrat.Bevorzuge(tiefer.MitteRe(), tiefer.MitteIm(), tiefer.Bits() + Referenzreserve);
}

void Zeichne(const Auftrag& a, std::ostream& fehler, bool terminal, const std::stop_token& halt)
{
    Zeichenwerk werk;
    Referenzvorrat vorrat;
    if (a.folge && a.folge->tief)
        BevorzugeFolgenende(a, vorrat);
    const int von = a.folge ? a.folge->von : 1;
    const int bis = a.folge ? a.folge->bis : 1;
    stapel::Fortschritt fortschritt(fehler, terminal && !a.still,
                                    static_cast<std::int64_t>(a.hoehe)
                                        * Zaehlgaenge(a.p, a.breite, a.hoehe) * (bis - von + 1));
    if (!a.folge) {
        ZeichneDatei(a, Einzelbild(a), a.ausgabe, a.anzahlen, werk, vorrat, fortschritt, halt);
    } else {
        const stapel::Dateimuster muster(a.ausgabe);
        std::optional<stapel::Dateimuster> anzahlmuster;
        if (!a.anzahlen.isEmpty())
            anzahlmuster.emplace(a.anzahlen);
        // 64 bits: the counter passes bis without wrapping, whatever bis is.
        for (std::int64_t i = von; i <= bis; ++i) {
            const auto k = static_cast<int>(i);
            fortschritt.Bild(k, a.folge->anzahl);
            ZeichneDatei(a, Folgenbild(a, k), muster.Name(k),
                         anzahlmuster ? anzahlmuster->Name(k) : QString(), werk, vorrat,
                         fortschritt, halt);
        }
    }
    fortschritt.Ende();
}

void Melde(std::ostream& fehler, const std::string& meldung)
{
    fehler << Fehlertext(meldung) << std::endl;
}

QString Programmname() { return QStringLiteral("ruridoduzadezuri"); }

// An eventfd the drawing thread signals once when it is done.
class Ereignis {
public:
    Ereignis() : fd_(::eventfd(0, EFD_CLOEXEC))
    {
        if (fd_ < 0)
            throw std::system_error(errno, std::generic_category());
    }
    ~Ereignis() { ::close(fd_); }
    Ereignis(const Ereignis&) = delete;
    Ereignis& operator=(const Ereignis&) = delete;

    void Melde() const
    {
        const std::uint64_t eins = 1;
        while (::write(fd_, &eins, sizeof eins) < 0 && errno == EINTR) { }
    }
    int Fd() const { return fd_; }

private:
    int fd_;
};

// SIGINT, SIGTERM and SIGHUP are blocked in every thread and read from a
// signalfd by the main thread, which then stops the drawing through its
// stop_token: no code of the program runs in a signal handler at all.
class Signalwache {
public:
    Signalwache()
    {
        sigemptyset(&menge_);
        for (const int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&menge_, s);
        pthread_sigmask(SIG_BLOCK, &menge_, nullptr);
        fd_ = ::signalfd(-1, &menge_, SFD_CLOEXEC);
        if (fd_ < 0)
            throw std::system_error(errno, std::generic_category());
    }
    ~Signalwache() { ::close(fd_); }
    Signalwache(const Signalwache&) = delete;
    Signalwache& operator=(const Signalwache&) = delete;

    // Until the drawing is done (0) or one of the signals comes (its number);
    // done wins when both are there.
    int Warte(const Ereignis& fertig) const
    {
        std::array<pollfd, 2> quellen{{{fertig.Fd(), POLLIN, 0}, {fd_, POLLIN, 0}}};
        while (::poll(quellen.data(), quellen.size(), -1) < 0 && errno == EINTR) { }
        if ((quellen[0].revents & POLLIN) != 0)
            return 0;
        signalfd_siginfo info{};
        if (::read(fd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info))
            return SIGTERM;
        return static_cast<int>(info.ssi_signo);
    }

private:
    sigset_t menge_{};
    int fd_ = -1;
};

const char* Signalname(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "SIGTERM";
    }
}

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
    // Before any thread: every thread the drawing makes inherits the mask.
    const Signalwache wache;
    const QCoreApplication anwendung(argc, argv);
    QStringList argumente = QCoreApplication::arguments();
    argumente.removeFirst();
    const bool terminal = isatty(STDERR_FILENO) != 0;
    int code = 0;
    Ereignis fertig;
    std::jthread lauf([&](std::stop_token halt) {
        code = Stapellauf(argumente, std::cout, std::cerr, terminal, std::move(halt));
        fertig.Melde();
    });
    const int signal = wache.Warte(fertig);
    if (signal != 0)
        lauf.request_stop();
    lauf.join();
    if (signal == 0)
        return code;
    std::cerr << (terminal ? "\n" : "") << "Abgebrochen durch " << Signalname(signal)
              << "; keine unfertige Datei bleibt zurück." << std::endl;
    return 128 + signal;
}

int Stapellauf(const QStringList& argumente, std::ostream& aus, std::ostream& fehler, bool terminal,
               std::stop_token halt)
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
        Zeichne(a, fehler, terminal, halt);
    } catch (const Angehalten&) {
        return 1;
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
