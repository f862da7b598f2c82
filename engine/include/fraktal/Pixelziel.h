#pragma once

#include "fraktal/Farbwert.h"

#include <cstdint>
#include <vector>

namespace fraktal {

// The drawing surface seen by the engine: W x H pixels. Writes outside the
// picture are dropped here, so implementations only see valid positions.
class Pixelziel {
public:
    virtual ~Pixelziel() = default;

    virtual int Breite() const = 0;
    virtual int Hoehe() const = 0;

    void SetzePixel(int x, int y, Farbwert f)
    {
        if (x >= 0 && y >= 0 && x < Breite() && y < Hoehe())
            Schreibe(x, y, f);
    }

    // The n colours as pixels x0 .. x0 + n - 1 of row y, left to right: the
    // same as SetzePixel for each, in one call for a whole run.
    void SetzeZeile(int x0, int y, const Farbwert* farben, int n);

    // The step counts behind the colours of pixels x0 .. x0 + n - 1 of row
    // y, for targets that keep them (a count file). The renderers give them
    // for every pixel they colour, right before its colour; positions
    // outside the picture are dropped as for the colours.
    void SetzeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n);

    // One-pixel outline of the rectangle between the two corners, right and
    // bottom edges exclusive: columns min(x) .. max(x) - 1, rows likewise.
    // Corners in either order; an empty rectangle draws nothing.
    void Rahmen(int xa, int ya, int xb, int yb, Farbwert f);

protected:
    Pixelziel() = default;
    Pixelziel(const Pixelziel&) = default;
    Pixelziel& operator=(const Pixelziel&) = default;

    // Called for 0 <= x < Breite(), 0 <= y < Hoehe() only.
    virtual void Schreibe(int x, int y, Farbwert f) = 0;

    // Called with the run inside the picture only (n >= 1); by default
    // Schreibe for each pixel, left to right.
    virtual void SchreibeZeile(int x0, int y, const Farbwert* farben, int n);

    // Called with the run inside the picture only (n >= 1); by default the
    // counts are not kept.
    virtual void SchreibeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n);
};

// A plain in-memory picture, white at first; colours are kept as written.
class Speicherziel final : public Pixelziel {
public:
    Speicherziel(int breite, int hoehe);

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }

    Farbwert Pixel(int x, int y) const { return pixel_[Index(x, y)]; }
    const std::vector<Farbwert>& Pixel() const { return pixel_; }

protected:
    void Schreibe(int x, int y, Farbwert f) override { pixel_[Index(x, y)] = f; }
    void SchreibeZeile(int x0, int y, const Farbwert* farben, int n) override;

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(breite_)
            + static_cast<std::size_t>(x);
    }

    int breite_;
    int hoehe_;
    std::vector<Farbwert> pixel_;
};

} // namespace fraktal
