#include "fraktal/tief/Zahlwahl.h"

#include "fraktal/tief/Skalar.h"

namespace fraktal::tief {

Tiefzahl Versatzschranke(const Tiefansicht& a)
{
    // Each offset links + i (rechts - links) / W - C is five MPFR operations
    // on values of at most 4M: at most 16 u M per part, 32 u M for both;
    // 34 covers M's own rounding (at Bits() and to 64 bits).
    Tiefzahl f = a.Groesster().MitBits(64) * 34L;
    mpfr_div_2si(f.Roh(), f.Roh(), a.Bits(), MPFR_RNDU);
    return f;
}

Zahlwahl WaehleZahl(const Tiefzahl& versatzschranke, long bits)
{
    Tiefzahl grenze(Skalar<long double>::Winzig, 64);
    mpfr_mul_2ui(grenze.Roh(), grenze.Roh(), 32, MPFR_RNDN);
    Tiefzahl u(1.0L, 64);
    mpfr_div_2si(u.Roh(), u.Roh(), bits, MPFR_RNDN);
    const bool versatzGenug = versatzschranke.IstNull() || !(versatzschranke < grenze);
    return versatzGenug && !(u < grenze) ? Zahlwahl::Extended : Zahlwahl::Weit;
}

Zahlwahl WaehleZahl(const Tiefansicht& a) { return WaehleZahl(Versatzschranke(a), a.Bits()); }

} // namespace fraktal::tief
