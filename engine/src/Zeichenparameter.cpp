#include "fraktal/Zeichenparameter.h"

namespace fraktal {

namespace {

void SetzeSchwellenUndFarben(Zeichenparameter& p, const Grundwerte& w)
{
    p.Hoehenlinien = w.Hoehenlinien;
    p.Bereich1 = w.Bereich1;
    p.Bereich2 = w.Bereich2;
    p.Bereich3 = w.Bereich3;
    p.Bereich1Farbe = w.Bereich1Farbe;
    p.Bereich2Farbe = w.Bereich2Farbe;
    p.Bereich3Farbe = w.Bereich3Farbe;
    p.Zwischenfarbe = w.Zwischenfarbe;
    p.Farbe1 = w.Farbe1;
    p.Farbe2 = w.Farbe2;
}

} // namespace

void SetzeStartwerte(Zeichenparameter& p) { SetzeSchwellenUndFarben(p, Startwerte); }

void SetzeRuecksetzwerte(Zeichenparameter& p)
{
    p.itermax = Ruecksetzwerte.itermax;
    SetzeSchwellenUndFarben(p, Ruecksetzwerte);
}

} // namespace fraktal
