#pragma once

#include "fraktal/Farbwert.h"
#include "fraktal/Pixelziel.h"

#include <cstddef>
#include <vector>

namespace pruef {

// A W x H picture, white at first, that records every write it receives in
// order and counts the writes of each pixel.
class Aufzeichnung final : public fraktal::Pixelziel {
public:
    struct Schreiben {
        int x;
        int y;
        fraktal::Farbwert f;
        bool operator==(const Schreiben&) const = default;
    };

    Aufzeichnung(int breite, int hoehe);

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }

    fraktal::Farbwert Farbe(int x, int y) const { return farbe_[Index(x, y)]; }
    const std::vector<fraktal::Farbwert>& Pixel() const { return farbe_; }
    int Schreibzahl(int x, int y) const { return zahl_[Index(x, y)]; }
    const std::vector<Schreiben>& Folge() const { return folge_; }

    // Forgets the writes so far; the picture stays.
    void Vergiss();

protected:
    void Schreibe(int x, int y, fraktal::Farbwert f) override;

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(breite_)
            + static_cast<std::size_t>(x);
    }

    int breite_;
    int hoehe_;
    std::vector<fraktal::Farbwert> farbe_;
    std::vector<int> zahl_;
    std::vector<Schreiben> folge_;
};

} // namespace pruef
