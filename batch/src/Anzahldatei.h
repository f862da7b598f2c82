#pragma once

#include "Zieldatei.h"

#include <QString>

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <tiffio.h>

namespace fraktal::stapel {

// A TIFF file of the step counts: one 32-bit unsigned grey sample per
// pixel, rows from the top in strips of a few rows, deflate-compressed with
// horizontal differencing. Rows are written as they come, so memory stays
// at one strip whatever the height, into a Zieldatei: the file appears only
// when complete. A picture whose raw samples near 4 GiB is written as
// BigTIFF. Failures throw Schreibfehler with the file's name and a reason.
class Anzahldatei {
public:
    // 1 <= breite, hoehe <= 65535.
    Anzahldatei(const QString& name, int breite, int hoehe);

    Anzahldatei(const Anzahldatei&) = delete;
    Anzahldatei& operator=(const Anzahldatei&) = delete;

    // The next row: exactly breite counts.
    void SchreibeZeile(std::span<const std::uint32_t> anzahlen);

    // After all rows; then the file has its name.
    void Fertig();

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

    void Setze(ttag_t feld, std::uint32_t wert);
    [[noreturn]] void Fehlgeschlagen() const;

    Zieldatei datei_;
    int breite_;
    int hoehe_;
    int zeile_ = 0;
    std::vector<std::uint32_t> puffer_; // one row
    std::string tiffFehler_;            // libtiff's last error message
    std::unique_ptr<TIFF, Schliesser> tif_;
};

} // namespace fraktal::stapel
