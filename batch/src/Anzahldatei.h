#pragma once

#include "Tiffstrom.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace fraktal::stapel {

// A TIFF file of the step counts: one 32-bit unsigned grey sample per
// pixel, rows from the top in strips of a few rows, deflate-compressed with
// horizontal differencing. Rows are written as they come, so memory stays
// at one strip whatever the height, through a Tiffstrom: the file appears
// only when complete. A picture whose raw samples near 4 GiB is written as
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
    Tiffstrom tiff_;
    int breite_;
    int hoehe_;
    int zeile_ = 0;
    std::vector<std::uint32_t> puffer_; // one row
};

} // namespace fraktal::stapel
