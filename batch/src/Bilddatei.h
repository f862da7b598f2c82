#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace fraktal::stapel {

// A picture file of 8-bit RGB rows, written row by row from the top as
// they come, so that memory does not grow with the height; the file
// appears only when complete. Failures throw Schreibfehler.
class Bilddatei {
public:
    Bilddatei() = default;
    virtual ~Bilddatei() = default;
    Bilddatei(const Bilddatei&) = delete;
    Bilddatei& operator=(const Bilddatei&) = delete;

    // breite * 3 bytes: red, green, blue of each pixel.
    virtual void SchreibeZeile(const std::uint8_t* rgb) = 0;

    // The end of the picture; then the file has its name.
    virtual void Fertig() = 0;
};

// Throws Befehlsfehler unless the name ends in .png, .jpg, .jpeg, .tif or
// .tiff (any case) and the format takes a picture of that size.
void PruefeBildname(const QString& name, int breite, int hoehe);

// The file in the format of the name's extension (checked before).
std::unique_ptr<Bilddatei> OeffneBilddatei(const QString& name, int breite, int hoehe);

} // namespace fraktal::stapel
