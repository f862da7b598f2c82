#pragma once

#include "fraktal/Farbregeln.h"
#include "fraktal/Farbwert.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fraktal {

// The step counts of a W x H picture as the renderers hand them to their
// target (Pixelziel::SetzeAnzahlen), row 0 at the top.
struct Anzahlbild {
    int breite = 0;
    int hoehe = 0;
    std::vector<std::int32_t> anzahl; // breite * hoehe, row by row

    std::span<const std::int32_t> Zeile(int y) const;
    bool operator==(const Anzahlbild&) const = default;
};

// n0 of a picture: its smallest count below itermax, that of an escaped
// pixel; 0 when no pixel escaped. The counts may come in parts (bands).
class Fluchtminimum {
public:
    explicit Fluchtminimum(std::int32_t itermax) : itermax_(itermax), kleinste_(itermax) { }

    void Nimm(std::span<const std::int32_t> anzahlen);
    std::int32_t N0() const { return kleinste_ < itermax_ ? kleinste_ : 0; }

private:
    std::int32_t itermax_;
    std::int32_t kleinste_;
};

// n0 of a picture with these counts (see Fluchtminimum).
std::int32_t KleinsteFluchtanzahl(std::span<const std::int32_t> anzahlen, std::int32_t itermax);

// The rules a picture with these counts is finally coloured by: relative to
// its n0 when the settings ask for it, otherwise the classic ones.
Farbregeln Bildregeln(const Zeichenparameter& p, const Anzahlbild& bild);

// Writes the picture of the counts into ziel (of the counts' size) as the
// renderers write a drawing: from the bottom row up, each row's counts and
// then its colours, each in one run. A count of itermax is black.
void Faerbe(const Farbregeln& regeln, std::int32_t itermax, const Anzahlbild& bild,
            Pixelziel& ziel);

// The end of a drawing whose thresholds are relative to the picture: the
// renderers colour every row by the classic rule as soon as it is counted
// (so a long drawing shows its rows as they come), and once all counts are
// there this writes the whole picture again by the picture's rules. Writes
// nothing where those are the classic ones (relative off, or n0 = 0).
void FaerbeNach(const Zeichenparameter& p, const Anzahlbild& bild, Pixelziel& ziel);

// Every write a finished drawing of these settings made into its target,
// from the counts it left, without iterating a point: the classic colours
// (Faerbe), then FaerbeNach. The settings' bounds, function type and
// itermax must be those the counts were made with.
void FaerbeWieGezeichnet(const Zeichenparameter& p, const Anzahlbild& bild, Pixelziel& ziel);

// A target of another's size that keeps every count given to it and passes
// every write on to that one.
class Anzahlmerker final : public Pixelziel {
public:
    explicit Anzahlmerker(Pixelziel& ziel);

    int Breite() const override { return ziel_.Breite(); }
    int Hoehe() const override { return ziel_.Hoehe(); }

    const Anzahlbild& Bild() const { return bild_; }

protected:
    void Schreibe(int x, int y, Farbwert f) override;
    void SchreibeZeile(int x0, int y, const Farbwert* farben, int n) override;
    void SchreibeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n) override;

private:
    Pixelziel& ziel_;
    Anzahlbild bild_;
};

} // namespace fraktal
