#pragma once

#include "fraktal/Funktionstyp.h"

#include <type_traits>

namespace fraktal::detail {

// The type as a compile-time value, for the templates of each type.
template <Funktionstyp T>
using Typ = std::integral_constant<Funktionstyp, T>;

// Throws Parameterfehler for a type outside 1 to 6.
[[noreturn]] void UnbekannterFunktionstyp(Funktionstyp typ);

// The one place that maps a run-time type to the templates: calls
// f(Typ<T>{}) for the T equal to typ and returns its result.
template <typename F>
decltype(auto) MitFunktionstyp(Funktionstyp typ, F&& f)
{
    switch (typ) {
    case Funktionstyp::Grad2:
        return f(Typ<Funktionstyp::Grad2>{});
    case Funktionstyp::Grad3:
        return f(Typ<Funktionstyp::Grad3>{});
    case Funktionstyp::Grad4:
        return f(Typ<Funktionstyp::Grad4>{});
    case Funktionstyp::Grad5:
        return f(Typ<Funktionstyp::Grad5>{});
    case Funktionstyp::Grad6:
        return f(Typ<Funktionstyp::Grad6>{});
    case Funktionstyp::Exponential:
        return f(Typ<Funktionstyp::Exponential>{});
    }
    UnbekannterFunktionstyp(typ);
}

} // namespace fraktal::detail
