/*
 * Converts between step counts and colours. Anzahlbild holds the counts row-major, and
 * Anzahlmerker forwards every write to a Pixelziel while copying the counts into its own
 * Anzahlbild. Faerbe rebuilds the colours from those counts. With relative thresholds, the rules
 * are built again around the smallest count in the picture, so a picture first coloured with plain
 * rules (FaerbeWieGezeichnet) is coloured a second time once all counts are known.
 */
#include "fraktal/Anzahlbild.h"

#include <algorithm>
#include <cstddef>

namespace fraktal {

namespace {

// Computed in size_t, so y * breite cannot overflow int on large pictures.
std::size_t Index(int breite, int x, int y)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(breite)
        + static_cast<std::size_t>(x);
}

} // namespace

std::span<const std::int32_t> Anzahlbild::Zeile(int y) const
{
    return std::span(anzahl).subspan(Index(breite, 0, y), static_cast<std::size_t>(breite));
}

// The minimum starts from whatever the constructor was given, here itermax, and only falls as
// counts come in.
void Fluchtminimum::Nimm(std::span<const std::int32_t> anzahlen)
{
    for (const std::int32_t n : anzahlen)
        kleinste_ = std::min(kleinste_, n);
}

// Every count takes part, including trapped pixels that equal itermax.
std::int32_t KleinsteFluchtanzahl(std::span<const std::int32_t> anzahlen, std::int32_t itermax)
{
    Fluchtminimum minimum(itermax);
    minimum.Nimm(anzahlen);
    return minimum.N0();
}

Farbregeln Bildregeln(const Zeichenparameter& p, const Anzahlbild& bild)
{
    if (!p.farben.SchwellenRelativ)
        return Farbregeln(p);
    return Farbregeln(p, KleinsteFluchtanzahl(bild.anzahl, p.itermax));
}

void Faerbe(const Farbregeln& regeln, std::int32_t itermax, const Anzahlbild& bild, Pixelziel& ziel)
{
    std::vector<Farbwert> farben(static_cast<std::size_t>(bild.breite));
    // Walks from the last row up to row 0, the order the drawing loop writes in. For each row,
    // counts are written before colours, as there.
    for (int y = bild.hoehe - 1; y >= 0; --y) {
        const std::span<const std::int32_t> n = bild.Zeile(y);
        for (std::size_t i = 0; i < n.size(); ++i)
            farben[i] = regeln.Farbe(n[i], n[i] == itermax);
        ziel.SetzeAnzahlen(0, y, n.data(), bild.breite);
        ziel.SetzeZeile(0, y, farben.data(), bild.breite);
    }
}

void FaerbeNach(const Zeichenparameter& p, const Anzahlbild& bild, Pixelziel& ziel)
{
    if (!p.farben.SchwellenRelativ)
        return;
    const std::int32_t n0 = KleinsteFluchtanzahl(bild.anzahl, p.itermax);
    // The picture is coloured a second time only when the smallest count is above zero.
    if (n0 > 0)
        Faerbe(Farbregeln(p, n0), p.itermax, bild, ziel);
}

void FaerbeWieGezeichnet(const Zeichenparameter& p, const Anzahlbild& bild, Pixelziel& ziel)
{
    Faerbe(Farbregeln(p), p.itermax, bild, ziel);
    FaerbeNach(p, bild, ziel);
}

// Negative target sizes give an empty count buffer instead of a huge size_t.
Anzahlmerker::Anzahlmerker(Pixelziel& ziel)
    : ziel_(ziel)
    , bild_{ziel.Breite(), ziel.Hoehe(),
            std::vector<std::int32_t>(static_cast<std::size_t>(std::max(ziel.Breite(), 0))
                                      * static_cast<std::size_t>(std::max(ziel.Hoehe(), 0)))}
{
}

void Anzahlmerker::Schreibe(int x, int y, Farbwert f) { ziel_.SetzePixel(x, y, f); }

void Anzahlmerker::SchreibeZeile(int x0, int y, const Farbwert* farben, int n)
{
    ziel_.SetzeZeile(x0, y, farben, n);
}

void Anzahlmerker::SchreibeAnzahlen(int x0, int y, const std::int32_t* anzahlen, int n)
{
    // Pixelziel::SetzeAnzahlen clips the run to the picture before calling SchreibeAnzahlen, so
    // the copy stays inside anzahl.
    std::copy_n(anzahlen, n,
                bild_.anzahl.begin() + static_cast<std::ptrdiff_t>(Index(bild_.breite, x0, y)));
    ziel_.SetzeAnzahlen(x0, y, anzahlen, n);
}

} // namespace fraktal
