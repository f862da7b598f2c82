/*
 * Writes an 8-bit RGB TIFF through a Tiffstrom that is told the total byte size up front, and
 * copies each row into its own buffer before handing it on.
 */
#include "Farbtiff.h"

#include <algorithm>

namespace fraktal::stapel {

// The total 3 * breite * hoehe is formed in 64 bits: 65535 x 65535 gives about 12.9 billion bytes,
// beyond 32 bits.
Farbtiff::Farbtiff(const QString& name, int breite, int hoehe)
    : tiff_(name,
            std::uint64_t{3} * static_cast<std::uint64_t>(breite)
                * static_cast<std::uint64_t>(hoehe))
    , puffer_(std::size_t{3} * static_cast<std::size_t>(breite))
{
    tiff_.Setze(TIFFTAG_BITSPERSAMPLE, 8);
    tiff_.Setze(TIFFTAG_SAMPLESPERPIXEL, 3);
    tiff_.Setze(TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    tiff_.SetzeAufbau(breite, hoehe, static_cast<std::int64_t>(puffer_.size()));
}

void Farbtiff::SchreibeZeile(const std::uint8_t* rgb)
{
    // The predictor differences the row in place; the caller's stays.
    std::copy_n(rgb, puffer_.size(), puffer_.begin());
    // zeile_ counts rows from 0, so rows must arrive in order from the top.
    tiff_.SchreibeZeile(puffer_.data(), zeile_++);
}

void Farbtiff::Fertig() { tiff_.Fertig(); }

} // namespace fraktal::stapel
