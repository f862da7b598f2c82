/*
 * Checks the function type (1 to 6) and itermax, then hands one point to the Iteriere template for
 * that type through MitFunktionstyp. Type 7, for example, throws "Funktionstyp 7 ist unbekannt
 * (erlaubt sind 1 bis 6)".
 */
#include "fraktal/Iteration.h"

#include "fraktal/Fehler.h"
#include "fraktal/detail/Schritt.h"
#include "fraktal/detail/Typwahl.h"

#include <string>

namespace fraktal {

namespace {

[[noreturn]] void Unbekannt(std::int32_t n)
{
    throw Parameterfehler("Funktionstyp " + std::to_string(n)
                          + " ist unbekannt (erlaubt sind 1 bis 6)");
}

} // namespace

Funktionstyp FunktionstypAusNummer(std::int32_t n)
{
    if (n < 1 || n > 6)
        Unbekannt(n);
    return static_cast<Funktionstyp>(n);
}

// Turns the type back into its number so that the single range check in FunktionstypAusNummer is
// reused.
void PruefeFunktionstyp(Funktionstyp typ) { FunktionstypAusNummer(static_cast<std::int32_t>(typ)); }

namespace detail {

void UnbekannterFunktionstyp(Funktionstyp typ) { Unbekannt(static_cast<std::int32_t>(typ)); }

} // namespace detail

void PruefeItermax(std::int32_t itermax)
{
    if (itermax < 1)
        throw Parameterfehler(MeldungItermax);
}

bool Iteration(std::int32_t itermax, Funktionstyp typ, std::int32_t& anzahl, long double cRe,
               long double cIm)
{
    // Checked before dispatch, so Iteriere always gets itermax >= 1.
    PruefeItermax(itermax);
    return detail::MitFunktionstyp(typ, [&](auto t) {
        return detail::Iteriere<decltype(t)::value>(itermax, anzahl, cRe, cIm);
    });
}

} // namespace fraktal
