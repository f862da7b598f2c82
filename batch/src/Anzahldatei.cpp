#include "Anzahldatei.h"

#include "Befehlsfehler.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace fraktal::stapel {

namespace {

constexpr int Hoechstmass = 65535;
// Strips of about 64 KiB, between 1 and 16 rows.
constexpr int StreifenBytes = 1 << 16;
constexpr int HoechstensZeilenProStreifen = 16;
// Classic TIFF addresses 4 GiB; deflate may grow incompressible data a
// little, and the tags and strip tables need room too.
constexpr std::uint64_t KlassischHoechstens = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 28);

struct Optionen {
    Optionen() : o(TIFFOpenOptionsAlloc()) { }
    ~Optionen() { TIFFOpenOptionsFree(o); }
    Optionen(const Optionen&) = delete;
    Optionen& operator=(const Optionen&) = delete;
    TIFFOpenOptions* o;
};

const char* Modus(int breite, int hoehe)
{
    const std::uint64_t roh =
        std::uint64_t{4} * static_cast<std::uint64_t>(breite) * static_cast<std::uint64_t>(hoehe);
    return roh > KlassischHoechstens ? "w8" : "w";
}

} // namespace

Anzahldatei::Anzahldatei(const QString& name, int breite, int hoehe)
    : datei_(name)
    , breite_(breite)
    , hoehe_(hoehe)
{
    if (breite < 1 || hoehe < 1 || breite > Hoechstmass || hoehe > Hoechstmass)
        throw Befehlsfehler("Die Anzahldatei braucht eine Größe von 1 x 1 bis 65535 x 65535, nicht "
                            + std::to_string(breite) + " x " + std::to_string(hoehe));
    puffer_.resize(static_cast<std::size_t>(breite));
    const Optionen optionen;
    if (optionen.o == nullptr)
        throw Schreibfehler("Zu wenig Speicher für die TIFF-Datei");
    TIFFOpenOptionsSetErrorHandlerExtR(optionen.o, &Anzahldatei::Meldung, this);
    TIFFOpenOptionsSetWarningHandlerExtR(optionen.o, &Anzahldatei::Meldung, nullptr);
    const QByteArray n = name.toUtf8();
    tif_.reset(TIFFClientOpenExt(n.constData(), Modus(breite, hoehe), this, &Anzahldatei::Lies,
                                 &Anzahldatei::Schreibe, &Anzahldatei::Springe,
                                 &Anzahldatei::Schliesse, &Anzahldatei::Groesse, nullptr, nullptr,
                                 optionen.o));
    if (!tif_)
        Fehlgeschlagen();
    const int zeilenProStreifen =
        std::clamp(StreifenBytes / (4 * breite), 1, HoechstensZeilenProStreifen);
    Setze(TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(breite));
    Setze(TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(hoehe));
    Setze(TIFFTAG_BITSPERSAMPLE, 32);
    Setze(TIFFTAG_SAMPLESPERPIXEL, 1);
    Setze(TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    Setze(TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    Setze(TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    Setze(TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    Setze(TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    Setze(TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    Setze(TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(zeilenProStreifen));
}

void Anzahldatei::SchreibeZeile(std::span<const std::uint32_t> anzahlen)
{
    if (anzahlen.size() != static_cast<std::size_t>(breite_))
        throw Schreibfehler("Eine Zeile der Anzahldatei hat " + std::to_string(anzahlen.size())
                            + " statt " + std::to_string(breite_) + " Werte");
    if (zeile_ == hoehe_)
        throw Schreibfehler("Die Anzahldatei hat schon alle " + std::to_string(hoehe_) + " Zeilen");
    // The predictor may difference the row in place; the caller's stays.
    std::copy(anzahlen.begin(), anzahlen.end(), puffer_.begin());
    if (TIFFWriteScanline(tif_.get(), puffer_.data(), static_cast<std::uint32_t>(zeile_), 0) != 1)
        Fehlgeschlagen();
    ++zeile_;
}

void Anzahldatei::Fertig()
{
    if (!tif_)
        throw Schreibfehler("Die Anzahldatei ist schon fertig");
    if (zeile_ != hoehe_)
        throw Schreibfehler("Die Anzahldatei hat erst " + std::to_string(zeile_) + " von "
                            + std::to_string(hoehe_) + " Zeilen");
    // Writes the last strip and the directory.
    if (TIFFFlush(tif_.get()) != 1)
        Fehlgeschlagen();
    tif_.reset();
    if (!datei_.Leere())
        Fehlgeschlagen();
    datei_.Fertig();
}

void Anzahldatei::Setze(ttag_t feld, std::uint32_t wert)
{
    if (TIFFSetField(tif_.get(), feld, wert) != 1)
        Fehlgeschlagen();
}

void Anzahldatei::Fehlgeschlagen() const { datei_.Fehlgeschlagen(tiffFehler_); }

tmsize_t Anzahldatei::Lies(thandle_t, void*, tmsize_t) { return -1; }

tmsize_t Anzahldatei::Schreibe(thandle_t selbst, void* daten, tmsize_t laenge)
{
    auto& d = static_cast<Anzahldatei*>(selbst)->datei_;
    return laenge >= 0 && d.Schreibe(daten, static_cast<std::size_t>(laenge)) ? laenge : -1;
}

toff_t Anzahldatei::Springe(thandle_t selbst, toff_t versatz, int woher)
{
    auto& d = static_cast<Anzahldatei*>(selbst)->datei_;
    const auto v = static_cast<qint64>(versatz);
    const qint64 ziel = woher == SEEK_CUR ? d.Position() + v
        : woher == SEEK_END               ? d.Groesse() + v
                                          : v;
    // libtiff takes all ones as the failure.
    return d.Springe(ziel) ? static_cast<toff_t>(ziel) : static_cast<toff_t>(-1);
}

int Anzahldatei::Schliesse(thandle_t) { return 0; }

toff_t Anzahldatei::Groesse(thandle_t selbst)
{
    return static_cast<toff_t>(static_cast<Anzahldatei*>(selbst)->datei_.Groesse());
}

int Anzahldatei::Meldung(TIFF*, void* selbst, const char*, const char* format, va_list argumente)
{
    if (selbst != nullptr) {
        std::vector<char> text(512);
        std::vsnprintf(text.data(), text.size(), format, argumente);
        static_cast<Anzahldatei*>(selbst)->tiffFehler_ = text.data();
    }
    return 1; // handled: nothing goes to standard error
}

} // namespace fraktal::stapel
