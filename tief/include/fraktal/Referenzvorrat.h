#pragma once

#include "fraktal/Tiefansicht.h"
#include "fraktal/Tiefzahl.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace fraktal {

namespace tief {
template <typename T>
struct Referenzbahn;
class Weitzahl;
} // namespace tief

// The bits a new reference orbit carries beyond its view's precision, so
// that views up to 2^64 times narrower (a zoom of 64 halvings) can still
// use it.
inline constexpr long Referenzreserve = 64;

// The reference orbit of the last deep drawing, kept for the next one of
// whoever draws repeatedly (the window's drawing run, the command line's
// run): a zoom into the picture, a step back or the next frame of a
// sequence draws against it again when its point lies in the new view, it
// was computed with at least the view's precision and has the same power.
// An orbit too short for the new itermax is continued from its last MPFR
// state; one that escaped before itermax gives way to a new one at the
// view's centre, as a fresh drawing has it (its pixels would otherwise
// start again from the orbit's beginning, in extended, and go to the
// balls). A new orbit carries Referenzreserve bits more than its view.
//
// Why the pixels stay certified against an orbit made for another view:
// the bound of Tiefpunkt.h asks of the orbit only that each of its MPFR
// steps err by at most eta, and eta is a property of the orbit alone,
// bounded over all of its steps with its own precision and its own largest
// value (again over all steps for a continued one), whichever view uses
// it; of the point C only that the offsets' error bound covers c - C,
// which Versatzschranke does for any C; and nothing of the length, as a
// pixel starts again from the orbit's beginning when it ends. So these
// rules are about speed alone: a poorer orbit only sends more pixels to
// the balls.
//
// An orbit keeps its values in the type of the view it was made for (long
// double or tief::Weitzahl, tief/Zahlwahl.h), and serves only views of
// that type. An extended one serves a view only while the type rule still
// holds for its precision (its eta shrinks with it), and a new one gets
// the reserve only where that keeps it so: unlike the rules above, this
// one is needed for the bound, whose underflow terms the rule keeps small.
//
// The orbits handed out are never changed; the store itself may be asked
// from one thread at a time, and a drawing still ending after a cancel is
// waited for (its reference computation stops within 1024 steps).
class Referenzvorrat {
public:
    Referenzvorrat();
    ~Referenzvorrat();
    Referenzvorrat(const Referenzvorrat&) = delete;
    Referenzvorrat& operator=(const Referenzvorrat&) = delete;

    // A new orbit goes to this point whenever it lies in the view, at at
    // least `bits` (an extended one at fewer where more would leave the
    // extended range): for a sequence the centre of its last frame, which
    // lies in every frame (the formula of stapel::Folgebild keeps it
    // between the zoom's fixed point and the frame's centre).
    void Bevorzuge(const Tiefzahl& re, const Tiefzahl& im, long bits);

    // The orbit for drawing ansicht with z^grad - c up to itermax, its
    // values in T (long double or tief::Weitzahl), the type the view asks
    // for. Throws Zeichenabbruch once stop is requested.
    template <typename T>
    std::shared_ptr<const tief::Referenzbahn<T>> Referenz(const Tiefansicht& ansicht, int grad,
                                                          std::int32_t itermax,
                                                          std::stop_token stop = {});

private:
    struct Punkt {
        Tiefzahl re;
        Tiefzahl im;
        long bits;
    };

    // Where a new orbit of type T for ansicht starts, and at what precision.
    template <typename T>
    Punkt Neuer(const Tiefansicht& ansicht) const;
    // The kept orbit of type T.
    template <typename T>
    std::shared_ptr<const tief::Referenzbahn<T>>& Letzte();

    std::mutex sperre_;
    // At most one of them is held.
    std::shared_ptr<const tief::Referenzbahn<long double>> extended_;
    std::shared_ptr<const tief::Referenzbahn<tief::Weitzahl>> weit_;
    std::optional<Punkt> vorzug_;
};

} // namespace fraktal
