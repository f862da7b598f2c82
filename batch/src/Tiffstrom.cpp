/*
 * Writes a TIFF through libtiff's client interface, whose callbacks read and write through the
 * object's Zieldatei instead of a file descriptor. The constructor opens libtiff with its error
 * messages captured in tiffFehler_, and chooses BigTIFF ("w8") when the raw size exceeds
 * KlassischHoechstens. The writer then sets tags with Setze or SetzeAufbau, writes rows with
 * SchreibeZeile and ends with Fertig. A failing libtiff call in these methods goes to
 * Fehlgeschlagen, which hands the last captured libtiff message to the Zieldatei.
 */
#include "Tiffstrom.h"

#include "Befehlsfehler.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace fraktal::stapel {

namespace {

constexpr std::int64_t StreifenBytes = 1 << 16;
constexpr std::int64_t HoechstensZeilenProStreifen = 16;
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

} // namespace

void Tiffstrom::SetzeAufbau(int breite, int hoehe, std::int64_t zeilenbytes)
{
    Setze(TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(breite));
    Setze(TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(hoehe));
    Setze(TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    Setze(TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    Setze(TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    Setze(TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    Setze(TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(ZeilenProStreifen(zeilenbytes)));
}

// Example: rows of 3000 bytes give 65536 / 3000 = 21, clamped to 16; rows of 100000 bytes give 0,
// raised to 1. zeilenbytes must not be zero.
int ZeilenProStreifen(std::int64_t zeilenbytes)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(StreifenBytes / zeilenbytes, 1, HoechstensZeilenProStreifen));
}

Tiffstrom::Tiffstrom(const QString& name, std::uint64_t rohbytes) : datei_(name)
{
    const Optionen optionen;
    if (optionen.o == nullptr)
        throw Schreibfehler("Zu wenig Speicher für die TIFF-Datei");
    // Only the error handler gets this object as its data, so only errors are stored in
    // tiffFehler_; warnings reach Meldung with null and are dropped.
    TIFFOpenOptionsSetErrorHandlerExtR(optionen.o, &Tiffstrom::Meldung, this);
    TIFFOpenOptionsSetWarningHandlerExtR(optionen.o, &Tiffstrom::Meldung, nullptr);
    const QByteArray n = name.toUtf8();
    tif_.reset(TIFFClientOpenExt(n.constData(), rohbytes > KlassischHoechstens ? "w8" : "w", this,
                                 &Tiffstrom::Lies, &Tiffstrom::Schreibe, &Tiffstrom::Springe,
                                 &Tiffstrom::Schliesse, &Tiffstrom::Groesse, nullptr, nullptr,
                                 optionen.o));
    if (!tif_)
        Fehlgeschlagen();
}

void Tiffstrom::Setze(ttag_t feld, std::uint32_t wert)
{
    if (TIFFSetField(tif_.get(), feld, wert) != 1)
        Fehlgeschlagen();
}

void Tiffstrom::SchreibeZeile(void* zeile, std::uint32_t nummer)
{
    if (TIFFWriteScanline(tif_.get(), zeile, nummer, 0) != 1)
        Fehlgeschlagen();
}

void Tiffstrom::Fertig()
{
    if (TIFFFlush(tif_.get()) != 1)
        Fehlgeschlagen();
    // TIFFFlush has already written the last strip and the directory, and releasing the handle
    // through TIFFCleanup writes nothing more, so the Zieldatei holds the complete file when it is
    // flushed.
    tif_.reset();
    if (!datei_.Leere())
        Fehlgeschlagen();
    datei_.Fertig();
}

void Tiffstrom::Fehlgeschlagen() const { datei_.Fehlgeschlagen(tiffFehler_); }

// Reading is refused, since the stream is opened only for writing.
tmsize_t Tiffstrom::Lies(thandle_t, void*, tmsize_t) { return -1; }

tmsize_t Tiffstrom::Schreibe(thandle_t selbst, void* daten, tmsize_t laenge)
{
    auto& d = static_cast<Tiffstrom*>(selbst)->datei_;
    return laenge >= 0 && d.Schreibe(daten, static_cast<std::size_t>(laenge)) ? laenge : -1;
}

toff_t Tiffstrom::Springe(thandle_t selbst, toff_t versatz, int woher)
{
    auto& d = static_cast<Tiffstrom*>(selbst)->datei_;
    const auto v = static_cast<qint64>(versatz);
    // SEEK_SET, or any other woher, takes versatz as the absolute position.
    const qint64 ziel = woher == SEEK_CUR ? d.Position() + v
        : woher == SEEK_END               ? d.Groesse() + v
                                          : v;
    // libtiff takes all ones as the failure.
    return d.Springe(ziel) ? static_cast<toff_t>(ziel) : static_cast<toff_t>(-1);
}

int Tiffstrom::Schliesse(thandle_t) { return 0; }

toff_t Tiffstrom::Groesse(thandle_t selbst)
{
    return static_cast<toff_t>(static_cast<Tiffstrom*>(selbst)->datei_.Groesse());
}

int Tiffstrom::Meldung(TIFF*, void* selbst, const char*, const char* format, va_list argumente)
{
    if (selbst != nullptr) {
        // vsnprintf cuts longer messages to 511 characters plus the terminator.
        std::vector<char> text(512);
        std::vsnprintf(text.data(), text.size(), format, argumente);
        static_cast<Tiffstrom*>(selbst)->tiffFehler_ = text.data();
    }
    return 1; // handled: nothing goes to standard error
}

} // namespace fraktal::stapel
