/*
 * Builds the expected relative-threshold picture without the renderers' colouring code. The plain
 * loop draws into a memory target wrapped by a count recorder, and its per-pixel counts are kept.
 * N0 derives n0 from those counts, and each count is then coloured by a Farbregeln built for that
 * n0. RelativesN0 repeats the same count pass and returns only n0.
 */
#include "pruef/Relativbild.h"

#include "fraktal/Anzahlbild.h"
#include "fraktal/Farbregeln.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/ZeichnenEinfach.h"

#include <algorithm>

namespace pruef {

namespace {

std::vector<std::int32_t> Anzahlen(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ,
                                   int breite, int hoehe)
{
    fraktal::Speicherziel einfach(breite, hoehe);
    fraktal::Anzahlmerker merker(einfach);
    fraktal::ZeichnenEinfach(p, typ, merker);
    return merker.Bild().anzahl;
}

std::int32_t N0(const fraktal::Zeichenparameter& p, const std::vector<std::int32_t>& anzahl)
{
    // Starting at itermax means an empty picture, or one where no pixel escaped, leaves kleinste
    // equal to itermax, and the test below then yields 0.
    std::int32_t kleinste = p.itermax;
    for (const std::int32_t n : anzahl)
        kleinste = std::min(kleinste, n);
    return p.farben.SchwellenRelativ && kleinste < p.itermax ? kleinste : 0;
}

} // namespace

std::vector<fraktal::Farbwert> Relativbild(const fraktal::Zeichenparameter& p,
                                           fraktal::Funktionstyp typ, int breite, int hoehe)
{
    const std::vector<std::int32_t> anzahl = Anzahlen(p, typ, breite, hoehe);
    const fraktal::Farbregeln regeln(p, N0(p, anzahl));
    std::vector<fraktal::Farbwert> bild;
    bild.reserve(anzahl.size());
    for (const std::int32_t n : anzahl)
        bild.push_back(regeln.Farbe(n, n == p.itermax));
    return bild;
}

std::int32_t RelativesN0(const fraktal::Zeichenparameter& p, fraktal::Funktionstyp typ, int breite,
                         int hoehe)
{
    return N0(p, Anzahlen(p, typ, breite, hoehe));
}

} // namespace pruef
