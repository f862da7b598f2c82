#pragma once

#include "Bilddatei.h"
#include "Zieldatei.h"

#include <QString>

#include <cstdint>

#include <png.h>

namespace fraktal::stapel {

// A PNG file of 8-bit RGB rows, written row by row from the top as they
// come, so that memory does not grow with the height, into a Zieldatei:
// the file appears only when complete. Failures throw Schreibfehler with
// the file's name and the system's reason.
class Pngdatei final : public Bilddatei {
public:
    Pngdatei(const QString& name, int breite, int hoehe);

    // breite * 3 bytes: red, green, blue of each pixel.
    void SchreibeZeile(const std::uint8_t* rgb) override;

    // The end of the picture; then the file has its name.
    void Fertig() override;

private:
    static void Schreibe(png_structp png, png_bytep daten, png_size_t laenge);
    static void Leere(png_structp png);

    // libpng's state, freed also when the constructor throws.
    struct Zustand {
        Zustand() = default;
        Zustand(const Zustand&) = delete;
        Zustand& operator=(const Zustand&) = delete;
        ~Zustand() { png_destroy_write_struct(&png, &info); }
        png_structp png = nullptr;
        png_infop info = nullptr;
    };

    Zieldatei datei_;
    Zustand zustand_;
};

} // namespace fraktal::stapel
