/*
 * Validates the function type and itermax, and sends a point's iteration to the detail::Iteriere
 * instantiation for its type; both checks throw Parameterfehler.
 */
#include "Iteration.h"

#include "Fehler.h"

#include <string>

namespace fraktal {

Funktionstyp FunktionstypAusNummer(std::int32_t n)
{
    // Only 1 to 6 are cast to Funktionstyp; 0 or 7 throws with the number in the message.
    if (n < 1 || n > 6)
        throw Parameterfehler("Funktionstyp " + std::to_string(n)
                              + " ist unbekannt (erlaubt sind 1 bis 6)");
    return static_cast<Funktionstyp>(n);
}

// Round-trips through the number so that a value outside 1 to 6 throws; the result is discarded.
void pruefeFunktionstyp(Funktionstyp typ) { FunktionstypAusNummer(static_cast<std::int32_t>(typ)); }

void pruefeItermax(std::int32_t itermax)
{
    if (itermax < 1)
        throw Parameterfehler(MeldungItermax);
}

bool Iteration(std::int32_t itermax, Funktionstyp typ, std::int32_t& anzahl, long double cRe,
               long double cIm)
{
    pruefeItermax(itermax);
    switch (typ) {
    case Funktionstyp::Grad2:
        return detail::Iteriere<Funktionstyp::Grad2>(itermax, anzahl, cRe, cIm);
    case Funktionstyp::Grad3:
        return detail::Iteriere<Funktionstyp::Grad3>(itermax, anzahl, cRe, cIm);
    case Funktionstyp::Grad4:
        return detail::Iteriere<Funktionstyp::Grad4>(itermax, anzahl, cRe, cIm);
    case Funktionstyp::Grad5:
        return detail::Iteriere<Funktionstyp::Grad5>(itermax, anzahl, cRe, cIm);
    case Funktionstyp::Grad6:
        return detail::Iteriere<Funktionstyp::Grad6>(itermax, anzahl, cRe, cIm);
    case Funktionstyp::Exponential:
        return detail::Iteriere<Funktionstyp::Exponential>(itermax, anzahl, cRe, cIm);
    }
    // A value no case names lands here and is checked, which throws for any number outside 1 to 6.
    pruefeFunktionstyp(typ);
    return false;
}

} // namespace fraktal
