#include "fraktal/Referenzvorrat.h"

#include "fraktal/tief/Referenzbahn.h"

#include <algorithm>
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

// What may be drawn against bahn without a new orbit (see the class).
bool Taugt(const tief::Referenzbahn& bahn, const Tiefansicht& a, int grad)
{
    return bahn.grad == grad && bahn.bits >= a.Bits() && InAnsicht(a, bahn.cRe, bahn.cIm);
}

bool LangGenug(const tief::Referenzbahn& bahn, std::int32_t itermax)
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

std::shared_ptr<const tief::Referenzbahn> Referenzvorrat::Referenz(const Tiefansicht& ansicht,
                                                                   int grad, std::int32_t itermax,
                                                                   std::stop_token stop)
{
    const std::scoped_lock lock(sperre_);
    std::shared_ptr<const tief::Referenzbahn> alte =
        letzte_ && Taugt(*letzte_, ansicht, grad) ? letzte_ : nullptr;
    if (alte && LangGenug(*alte, itermax))
        return alte;
    if (alte && !alte->entkommen) {
        letzte_ = std::make_shared<const tief::Referenzbahn>(
            tief::VerlaengereReferenz(*alte, itermax, stop));
        return letzte_;
    }
    const Punkt punkt = Neuer(ansicht);
    // An escaped orbit at the very point a new one would start from is
    // that one already.
    if (alte && alte->cRe == punkt.re && alte->cIm == punkt.im)
        return alte;
    // No orbit of another view stays held while the new one grows.
    letzte_.reset();
    letzte_ = std::make_shared<const tief::Referenzbahn>(
        tief::BerechneReferenz(punkt.re, punkt.im, grad, itermax, stop, punkt.bits));
    return letzte_;
}

Referenzvorrat::Punkt Referenzvorrat::Neuer(const Tiefansicht& ansicht) const
{
    const long bits = ansicht.Bits() + Referenzreserve;
    if (vorzug_ && InAnsicht(ansicht, vorzug_->re, vorzug_->im))
        return {vorzug_->re, vorzug_->im, std::max(bits, vorzug_->bits)};
    return {ansicht.MitteRe(), ansicht.MitteIm(), bits};
}

} // namespace fraktal
