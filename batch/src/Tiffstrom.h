#pragma once

#include "Zieldatei.h"

#include <QString>

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

#include <tiffio.h>

namespace fraktal::stapel {

// A TIFF file written by libtiff into a Zieldatei, for the writers of
// whole rows: the file appears only when complete, and libtiff's messages
// become the reason of a Schreibfehler instead of going to standard error.
class Tiffstrom {
public:
    // rohbytes: the picture's uncompressed size; near 4 GiB it is written
    // as BigTIFF.
    Tiffstrom(const QString& name, std::uint64_t rohbytes);

    Tiffstrom(const Tiffstrom&) = delete;
    Tiffstrom& operator=(const Tiffstrom&) = delete;

    bool Offen() const { return tif_ != nullptr; }

    void Setze(ttag_t feld, std::uint32_t wert);

    // What every picture of this program's TIFFs has in common: its size,
    // contiguous samples, rows from the top, deflate with the horizontal
    // predictor, strips of about 64 KiB of zeilenbytes per row. The samples
    // themselves (bits, count, format, photometric) are the writer's.
    void SetzeAufbau(int breite, int hoehe, std::int64_t zeilenbytes);

    // Row nummer; libtiff may change the bytes (the predictor).
    void SchreibeZeile(void* zeile, std::uint32_t nummer);

    // Writes the last strip and the directory; then the file has its name.
    void Fertig();

    [[noreturn]] void Fehlgeschlagen() const;

private:
    // libtiff's handle; freed without writing anything when abandoned.
    struct Schliesser {
        void operator()(TIFF* tif) const { TIFFCleanup(tif); }
    };

    static tmsize_t Lies(thandle_t, void*, tmsize_t);
    static tmsize_t Schreibe(thandle_t selbst, void* daten, tmsize_t laenge);
    static toff_t Springe(thandle_t selbst, toff_t versatz, int woher);
    static int Schliesse(thandle_t);
    static toff_t Groesse(thandle_t selbst);
    static int Meldung(TIFF*, void* selbst, const char*, const char* format, va_list argumente);

    Zieldatei datei_;
    std::string tiffFehler_; // libtiff's last error message
    std::unique_ptr<TIFF, Schliesser> tif_;
};

// Rows per strip for strips of about 64 KiB, between 1 and 16 rows.
int ZeilenProStreifen(std::int64_t zeilenbytes);

} // namespace fraktal::stapel
