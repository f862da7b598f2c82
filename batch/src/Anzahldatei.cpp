/*
 * Writes a picture's step counts row by row into a Tiffstrom, checking the size before the file
 * exists and the row count before it is finished. The size check runs inside the initializer of
 * tiff_, the first member, so a bad size throws before any stream is opened. Each SchreibeZeile
 * copies into the one-row buffer and advances zeile_, and Fertig refuses to finish until zeile_
 * has reached the height.
 */
#include "Anzahldatei.h"

#include "Befehlsfehler.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fraktal::stapel {

namespace {

constexpr int Hoechstmass = 65535;

// Computed in 64 bits: 65535 x 65535 gives 4 x 65535 x 65535 = 17179344900 bytes, far beyond 32
// bits.
std::uint64_t Rohbytes(int breite, int hoehe)
{
    return std::uint64_t{4} * static_cast<std::uint64_t>(breite)
        * static_cast<std::uint64_t>(hoehe);
}

// Checked before the file is made.
int Breite(int breite, int hoehe)
{
    // Returns breite unchanged so that the check can sit inside the Rohbytes call; 0 x 600 or
    // 70000 x 10 throws here.
    if (breite < 1 || hoehe < 1 || breite > Hoechstmass || hoehe > Hoechstmass)
        throw Befehlsfehler("Die Anzahldatei braucht eine Größe von 1 x 1 bis 65535 x 65535, nicht "
                            + std::to_string(breite) + " x " + std::to_string(hoehe));
    return breite;
}

} // namespace

Anzahldatei::Anzahldatei(const QString& name, int breite, int hoehe)
    : tiff_(name, Rohbytes(Breite(breite, hoehe), hoehe))
    , breite_(breite)
    , hoehe_(hoehe)
    , puffer_(static_cast<std::size_t>(breite))
{
    tiff_.Setze(TIFFTAG_BITSPERSAMPLE, 32);
    tiff_.Setze(TIFFTAG_SAMPLESPERPIXEL, 1);
    tiff_.Setze(TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    tiff_.Setze(TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    // The row stride is 4 bytes per sample; at the largest width this is 262140 bytes.
    tiff_.SetzeAufbau(breite, hoehe, std::int64_t{4} * breite);
}

void Anzahldatei::SchreibeZeile(std::span<const std::uint32_t> anzahlen)
{
    if (anzahlen.size() != static_cast<std::size_t>(breite_))
        throw Schreibfehler("Eine Zeile der Anzahldatei hat " + std::to_string(anzahlen.size())
                            + " statt " + std::to_string(breite_) + " Werte");
    // A row beyond the height is refused, so zeile_ never exceeds hoehe_.
    if (zeile_ == hoehe_)
        throw Schreibfehler("Die Anzahldatei hat schon alle " + std::to_string(hoehe_) + " Zeilen");
    // The predictor may difference the row in place; the caller's stays.
    std::copy(anzahlen.begin(), anzahlen.end(), puffer_.begin());
    tiff_.SchreibeZeile(puffer_.data(), static_cast<std::uint32_t>(zeile_));
    ++zeile_;
}

void Anzahldatei::Fertig()
{
    // The open check comes first, so a stream that is no longer open is reported as finished even
    // when rows are missing.
    if (!tiff_.Offen())
        throw Schreibfehler("Die Anzahldatei ist schon fertig");
    if (zeile_ != hoehe_)
        throw Schreibfehler("Die Anzahldatei hat erst " + std::to_string(zeile_) + " von "
                            + std::to_string(hoehe_) + " Zeilen");
    tiff_.Fertig();
}

} // namespace fraktal::stapel
