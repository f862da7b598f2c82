#include "fraktal/tief/Zahlwahl.h"

#include "fraktal/tief/Skalar.h"

namespace fraktal::tief {

namespace {

// 34 u M, u = 2^-Bits().
Tiefzahl Vielfaches(const Tiefansicht& a, const Tiefzahl& m)
{
    Tiefzahl f = m.MitBits(64) * 34L;
    mpfr_div_2si(f.Roh(), f.Roh(), a.Bits(), MPFR_RNDU);
    return f;
}

} // namespace

Tiefzahl Versatzschranke(const Tiefansicht& a)
{
    // Each offset links + i (rechts - links) / W - C (likewise for the rows)
    // is five MPFR operations at the view's precision or above, on values
    // of at most 4M, M the largest of |links|, |rechts|, |unten|, |oben|
    // (and so of |Re C| and |Im C| for a C in the view): at most 16 u M per
    // part, 32 u M for both; 34 covers M's own rounding (at Bits() and to
    // 64 bits). A C in the view that is not its centre makes offsets up to
    // the view's diagonal, still of values within 4M.
    return Vielfaches(a, a.Groesster());
}

Tiefzahl Versatzschranke(const Tiefansicht& a, const Tiefzahl& cRe, const Tiefzahl& cIm)
{
    // As above with M also at least |Re C| and |Im C|: the terms |Re c| and
    // |Re C| of Re c - Re C are then at most M each, wherever C lies.
    Tiefzahl m = a.Groesster();
    for (const Tiefzahl* c : {&cRe, &cIm})
        if (m < c->Betrag())
            m = c->Betrag();
    return Vielfaches(a, m);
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
