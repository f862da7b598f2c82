/*
 * Both setters share the thresholds and range colours through one helper. They differ only in
 * Farbe1 and in itermax, which only the reset sets.
 */
#include "Zeichenparameter.h"

namespace fraktal {

namespace {

void setzeSchwellenUndBereichsfarben(Zeichenparameter& p)
{
    p.Hoehenlinien = 5;
    p.Bereich1 = 20;
    p.Bereich2 = 15;
    p.Bereich3 = 10;
    p.Bereich1Farbe = clYellow;
    p.Bereich2Farbe = clRed;
    p.Bereich3Farbe = clGreen;
    p.Zwischenfarbe = clCream;
    p.Farbe2 = clGray;
}

} // namespace

void setzeStartwerte(Zeichenparameter& p)
{
    setzeSchwellenUndBereichsfarben(p);
    p.Farbe1 = clMedGray;
}

void setzeRuecksetzwerte(Zeichenparameter& p)
{
    p.itermax = 100;
    setzeSchwellenUndBereichsfarben(p);
    p.Farbe1 = clSilver;
}

} // namespace fraktal
