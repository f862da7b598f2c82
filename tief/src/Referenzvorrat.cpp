#include "fraktal/Referenzvorrat.h"

#include "fraktal/tief/Referenzbahn.h"
#include "fraktal/tief/Weitzahl.h"
#include "fraktal/tief/Zahlwahl.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace fraktal {

namespace {

// a <= x <= b or b <= x <= a: the bounds of a mirrored view stand either way.
bool Zwischen(const Tiefzahl& x, const Tiefzahl& a, const Tiefzahl& b)
{
    return a < b ? !(x < a) && !(b < x) : !(x < b) && !(a < x);
}

bool InAnsicht(const Tiefansicht& a, const Tiefzahl& re, const Tiefzahl& im)
{
    return Zwischen(re, a.Links(), a.Rechts()) && Zwischen(im, a.Unten(), a.Oben());
}

// The type rule for an orbit at C = (re, im) with `bits`: whether it
// keeps T.
template <typename T>
bool TypPasst(const Tiefansicht& a, const Tiefzahl& re, const Tiefzahl& im, long bits)
{
    const bool extended =
        tief::WaehleZahl(tief::Versatzschranke(a, re, im), bits) == tief::Zahlwahl::Extended;
    return extended == std::is_same_v<T, long double>;
}

// What may be drawn against bahn without a new orbit (see the class).
template <typename T>
bool Taugt(const tief::Referenzbahn<T>& bahn, const Tiefansicht& a, int grad)
{
    return bahn.grad == grad && bahn.bits >= a.Bits() && InAnsicht(a, bahn.cRe, bahn.cIm)
        && TypPasst<T>(a, bahn.cRe, bahn.cIm, bahn.bits);
}

template <typename T>
bool LangGenug(const tief::Referenzbahn<T>& bahn, std::int32_t itermax)
{
    return bahn.Laenge() >= tief::Sollaenge(itermax);
}

} // namespace

Referenzvorrat::Referenzvorrat() = default;
Referenzvorrat::~Referenzvorrat() = default;

void Referenzvorrat::Bevorzuge(const Tiefzahl& re, const Tiefzahl& im, long bits)
{
    const std::scoped_lock lock(sperre_);
    vorzug_ = Punkt{re, im, bits};
}

template <>
std::shared_ptr<const tief::Referenzbahn<long double>>& Referenzvorrat::Letzte<long double>()
{
    return extended_;
}

template <>
std::shared_ptr<const tief::Referenzbahn<tief::Weitzahl>>& Referenzvorrat::Letzte<tief::Weitzahl>()
{
    return weit_;
}

template <typename T>
std::shared_ptr<const tief::Referenzbahn<T>> Referenzvorrat::Referenz(const Tiefansicht& ansicht,
                                                                      int grad,
                                                                      std::int32_t itermax,
                                                                      std::stop_token stop)
{
    const std::scoped_lock lock(sperre_);
    std::shared_ptr<const tief::Referenzbahn<T>>& letzte = Letzte<T>();
    std::shared_ptr<const tief::Referenzbahn<T>> alte =
        letzte && Taugt(*letzte, ansicht, grad) ? letzte : nullptr;
    if (alte && LangGenug(*alte, itermax))
        return alte;
    if (alte && !alte->entkommen) {
        letzte = std::make_shared<const tief::Referenzbahn<T>>(
            tief::VerlaengereReferenz(*alte, itermax, stop));
        return letzte;
    }
    const Punkt punkt = Neuer<T>(ansicht);
    // An escaped orbit at the very point a new one would start from is
    // that one already.
    if (alte && alte->cRe == punkt.re && alte->cIm == punkt.im)
        return alte;
    // No orbit of another view stays held while the new one grows.
    extended_.reset();
    weit_.reset();
    letzte = std::make_shared<const tief::Referenzbahn<T>>(
        tief::BerechneReferenz<T>(punkt.re, punkt.im, grad, itermax, stop, punkt.bits));
    return letzte;
}

template <typename T>
Referenzvorrat::Punkt Referenzvorrat::Neuer(const Tiefansicht& ansicht) const
{
    Punkt punkt{ansicht.MitteRe(), ansicht.MitteIm(), ansicht.Bits()};
    if (vorzug_ && InAnsicht(ansicht, vorzug_->re, vorzug_->im))
        punkt = {vorzug_->re, vorzug_->im, std::max(ansicht.Bits(), vorzug_->bits)};
    // The reserve where the type rule allows it; at the view's own
    // precision it holds, as for a fresh drawing (the point lies in the view).
    const long reserve = ansicht.Bits() + Referenzreserve;
    for (const long bits : {std::max(punkt.bits, reserve), reserve})
        if (TypPasst<T>(ansicht, punkt.re, punkt.im, bits)) {
            punkt.bits = bits;
            return punkt;
        }
    punkt.bits = ansicht.Bits();
    return punkt;
}

template std::shared_ptr<const tief::Referenzbahn<long double>>
Referenzvorrat::Referenz<long double>(const Tiefansicht&, int, std::int32_t, std::stop_token);
template std::shared_ptr<const tief::Referenzbahn<tief::Weitzahl>>
Referenzvorrat::Referenz<tief::Weitzahl>(const Tiefansicht&, int, std::int32_t, std::stop_token);

} // namespace fraktal
