#include "fraktal/Gleitkomma.h"

#include "fraktal/Fehler.h"

#include <cfenv>

namespace fraktal {

namespace {
constexpr int Fehlerflags = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;
}

void LoescheGleitkommafehler() { std::feclearexcept(Fehlerflags); }

bool GleitkommafehlerGesetzt() { return std::fetestexcept(Fehlerflags) != 0; }

void PruefeGleitkommafehler()
{
    const int flags = std::fetestexcept(Fehlerflags);
    if (flags == 0)
        return;
    // The flags are sticky, so their order is lost; it follows from the
    // operands instead. Between two checks every operand starts finite, and
    // from finite operands without a division only an overflow can occur:
    // an invalid operation needs an infinity (inf - inf, 0 * inf) made by an
    // earlier overflow or division by zero. A division by zero needs a
    // finite dividend, so it cannot follow an overflow of that dividend.
    if (flags & FE_OVERFLOW)
        throw Gleitkommafehler(MeldungUeberlauf);
    if (flags & FE_DIVBYZERO)
        throw Gleitkommafehler(MeldungDivisionNull);
    throw Gleitkommafehler(MeldungUngueltig);
}

} // namespace fraktal
