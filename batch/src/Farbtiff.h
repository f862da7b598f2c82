#pragma once

#include "Bilddatei.h"
#include "Tiffstrom.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace fraktal::stapel {

// A TIFF picture of 8-bit RGB rows in strips of a few rows,
// deflate-compressed with horizontal differencing (lossless), through a
// Tiffstrom: memory stays at one strip whatever the height.
class Farbtiff final : public Bilddatei {
public:
    Farbtiff(const QString& name, int breite, int hoehe);

    void SchreibeZeile(const std::uint8_t* rgb) override;
    void Fertig() override;

private:
    Tiffstrom tiff_;
    std::vector<std::uint8_t> puffer_; // one row
    std::uint32_t zeile_ = 0;
};

} // namespace fraktal::stapel
