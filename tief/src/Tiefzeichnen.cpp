/*
 * Draws deep views by perturbation against one reference orbit. A Tiefzeichner checks the view,
 * then takes an orbit: a new one from the view's centre, one from a Referenzvorrat, or one handed
 * in. It stores each column's and row's offset from the orbit's point C and builds a skip table on
 * top. Zaehle spreads the rows over a Zeichenwerk, and each pixel tries, in turn, the perturbed
 * count with skips, the same count step by step, ExakteAnzahl, and ZaehleMitKugeln. The first one
 * certified as sure wins. ZeichneTief colours and writes every row as soon as it is counted.
 */
#include "fraktal/Tiefzeichnen.h"

#include "fraktal/Farbregeln.h"
#include "fraktal/Iteration.h"
#include "fraktal/Referenzvorrat.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/tief/Exaktpunkt.h"
#include "fraktal/tief/Kugelpunkt.h"
#include "fraktal/tief/Reellpunkt.h"
#include "fraktal/tief/Referenzbahn.h"
#include "fraktal/tief/Sprungtabelle.h"
#include "fraktal/tief/Tiefpunkt.h"
#include "fraktal/tief/Weitzahl.h"
#include "fraktal/tief/Zahlwahl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace fraktal {

namespace tief {

// The reference orbit and the pixels' offsets, in the type of the view.
template <typename T>
struct Differenzen {
    std::shared_ptr<const Referenzbahn<T>> referenz; // C anywhere
    std::vector<T> dcRe;                             // per column, c - C rounded
    std::vector<T> dcIm;                             // per row
    T versatzfehler = 0;                             // the MPFR part of |dc~ - (c - C)|
    // Certified skips over blocks of the reference's steps.
    std::unique_ptr<Sprungtabelle<T>> sprunge;
};

} // namespace tief

namespace {

// The degree is the type's enum value plus one, and the exponential has no degree here, so it
// throws.
int Grad(Funktionstyp typ)
{
    if (typ == Funktionstyp::Exponential)
        throw Tiefenfehler("So tief zeichnet das Programm nur die Potenzen z² bis z⁶, nicht die "
                           "Exponentialfunktion");
    return static_cast<int>(typ) + 1;
}

// A width or height of exactly zero passes; only one that is nonzero and below TiefsteBreite
// throws.
void PruefeTiefe(const Tiefansicht& a)
{
    const Tiefzahl grenze = Tiefzahl::AusText(TiefsteBreite, ".", 64);
    for (const Tiefzahl& breite :
         {(a.Rechts() - a.Links()).Betrag(), (a.Oben() - a.Unten()).Betrag()})
        if (!breite.IstNull() && breite < grenze)
            throw Tiefenfehler("Die Ansicht ist schmaler als " + std::string(TiefsteBreite)
                               + "; so tief zeichnet das Programm nicht");
}

// x rounded to nearest in T.
template <typename T>
T Gerundet(const Tiefzahl& x)
{
    return tief::Skalar<T>::AusMpfr(x.Roh(), MPFR_RNDN);
}

// The offsets of a's pixels from the orbit's point C, wherever it lies
// (for a kept orbit anywhere in the view, up to its diagonal).
template <typename T>
std::unique_ptr<tief::Differenzen<T>> Versetze(const Tiefansicht& a,
                                               std::shared_ptr<const tief::Referenzbahn<T>> ref)
{
    // The pixel grid is axis-aligned, so pixel (i, r) has offset (dcRe[i], dcIm[r]). That takes W
    // + H MPFR subtractions instead of W H.
    const Tiefzahl& cRe = ref->cRe;
    const Tiefzahl& cIm = ref->cIm;
    auto d = std::make_unique<tief::Differenzen<T>>();
    d->dcRe.resize(static_cast<std::size_t>(a.Breite()));
    for (int i = 0; i < a.Breite(); ++i)
        d->dcRe[static_cast<std::size_t>(i)] = Gerundet<T>(a.Spalte(i) - cRe);
    d->dcIm.resize(static_cast<std::size_t>(a.Hoehe()));
    for (int r = 0; r < a.Hoehe(); ++r)
        d->dcIm[static_cast<std::size_t>(r)] = Gerundet<T>(a.Zeile(r) - cIm);
    // Rounded up, so the bound on the MPFR part stays an upper bound in T.
    d->versatzfehler =
        tief::Skalar<T>::AusMpfr(tief::Versatzschranke(a, cRe, cIm).Roh(), MPFR_RNDU);
    d->referenz = std::move(ref);
    return d;
}

template <typename T>
std::shared_ptr<const tief::Referenzbahn<T>> Neu(const Tiefansicht& a, int grad,
                                                 std::int32_t itermax, const std::stop_token& stop)
{
    // Passes no bits, so BerechneReferenz uses the larger precision of the view's two centre
    // coordinates.
    return std::make_shared<const tief::Referenzbahn<T>>(
        tief::BerechneReferenz<T>(a.MitteRe(), a.MitteIm(), grad, itermax, stop));
}

template <typename T>
void BaueSprunge(tief::Differenzen<T>& d, const T& dc, int grad, const std::stop_token& stop)
{
    // The precision target is derived from dc itself, so a larger offset asks the table for
    // different skips.
    d.sprunge = std::make_unique<tief::Sprungtabelle<T>>(
        *d.referenz, grad, dc, tief::Sprungtabelle<T>::Genauigkeit(dc), stop);
}

} // namespace

template <>
const tief::Differenzen<long double>& Tiefzeichner::Daten<long double>() const
{
    // After Uebernimm exactly one of extended_ and weit_ is set, so asking for the other type is
    // an error, not an empty result.
    if (!extended_)
        throw Fehler("Diese Ansicht rechnet ihre Differenzen nicht in long double");
    return *extended_;
}

template <>
const tief::Differenzen<tief::Weitzahl>& Tiefzeichner::Daten<tief::Weitzahl>() const
{
    if (!weit_)
        throw Fehler("Diese Ansicht rechnet ihre Differenzen nicht als Weitzahlen");
    return *weit_;
}

// Shared start of the other constructors: it checks itermax and depth, then caches for each row
// whether Reellpruefung treats it as real. It leaves no orbit set; every delegating constructor
// must end in Uebernimm.
Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe, Rahmen)
    : grenzen_(grenzen)
    , grad_(Grad(typ))
    , itermax_(itermax)
    , ansicht_(grenzen, breite, hoehe)
{
    PruefeItermax(itermax);
    PruefeTiefe(ansicht_);
    reell_ = std::make_unique<tief::Reellpruefung>(grenzen, breite, hoehe, grad_);
    reelleZeile_.resize(static_cast<std::size_t>(hoehe));
    for (int r = 0; r < hoehe; ++r)
        reelleZeile_[static_cast<std::size_t>(r)] = reell_->ZeileReell(r);
}

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe, std::stop_token stop)
    : Tiefzeichner(grenzen, typ, itermax, breite, hoehe, Rahmen{})
{
    // The view alone chooses the type here, and the new orbit starts at its centre.
    if (tief::WaehleZahl(ansicht_) == tief::Zahlwahl::Weit)
        Uebernimm(Neu<tief::Weitzahl>(ansicht_, grad_, itermax, stop), stop);
    else
        Uebernimm(Neu<long double>(ansicht_, grad_, itermax, stop), stop);
}

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe, Referenzvorrat& vorrat, std::stop_token stop)
    : Tiefzeichner(grenzen, typ, itermax, breite, hoehe, Rahmen{})
{
    // The store hands out only orbits that keep the view's type.
    if (tief::WaehleZahl(ansicht_) == tief::Zahlwahl::Weit)
        Uebernimm(vorrat.Referenz<tief::Weitzahl>(ansicht_, grad_, itermax, stop), stop);
    else
        Uebernimm(vorrat.Referenz<long double>(ansicht_, grad_, itermax, stop), stop);
}

namespace {

// The type rule (tief/Zahlwahl.h) for a's offsets from ref's point at
// ref's precision; throws Tiefenfehler where it asks for the other type,
// and for no orbit at all.
template <typename T>
void PruefeTyp(const Tiefansicht& a, const std::shared_ptr<const tief::Referenzbahn<T>>& bahn)
{
    // Checked before the dereference below, since a caller may hand in an empty pointer.
    if (!bahn)
        throw Tiefenfehler("Es fehlt die Referenzbahn");
    const tief::Referenzbahn<T>& ref = *bahn;
    const bool extended = tief::WaehleZahl(tief::Versatzschranke(a, ref.cRe, ref.cIm), ref.bits)
        == tief::Zahlwahl::Extended;
    if (extended != std::is_same_v<T, long double>)
        throw Tiefenfehler(extended
                               ? "Die Referenzbahn rechnet mit Weitzahlen, die Ansicht aber in "
                                 "long double"
                               : "Die Referenzbahn rechnet in long double, die Ansicht und ihre "
                                 "Genauigkeit brauchen aber Weitzahlen");
}

} // namespace

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe,
                           std::shared_ptr<const tief::Referenzbahn<long double>> referenz)
    : Tiefzeichner(grenzen, typ, itermax, breite, hoehe, Rahmen{})
{
    // An orbit from outside may have been computed for another view or precision, so its type is
    // checked against this view first.
    PruefeTyp(ansicht_, referenz);
    // With an empty stop token the skip table cannot be cancelled.
    Uebernimm(std::move(referenz), {});
}

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe,
                           std::shared_ptr<const tief::Referenzbahn<tief::Weitzahl>> referenz)
    : Tiefzeichner(grenzen, typ, itermax, breite, hoehe, Rahmen{})
{
    PruefeTyp(ansicht_, referenz);
    Uebernimm(std::move(referenz), {});
}

template <typename T>
void Tiefzeichner::Uebernimm(std::shared_ptr<const tief::Referenzbahn<T>> referenz,
                             const std::stop_token& stop)
{
    // The skip table and the per-pixel counts assume the orbit's degree, so a mismatch throws
    // before anything is built.
    if (referenz->grad != grad_)
        throw Tiefenfehler("Die Referenzbahn gehört zu einer anderen Potenz als die Ansicht");
    // Dc from the offsets themselves, so it covers a point anywhere.
    if constexpr (std::is_same_v<T, long double>) {
        // Versetze must come first: GroessterVersatz reads the offsets through Daten<T>(), which
        // throws until extended_ or weit_ is set.
        extended_ = Versetze(ansicht_, std::move(referenz));
        BaueSprunge(*extended_, GroessterVersatz<long double>(), grad_, stop);
    } else {
        weit_ = Versetze(ansicht_, std::move(referenz));
        BaueSprunge(*weit_, GroessterVersatz<tief::Weitzahl>(), grad_, stop);
    }
}

Tiefzeichner::~Tiefzeichner() = default;

Tiefstatistik Tiefzeichner::Statistik() const
{
    // Reads whichever of weit_ and extended_ is set, which needs a finished constructor.
    return {ansicht_.Bits(),
            nachgerechnet_.load(std::memory_order_relaxed),
            weit_ ? weit_->referenz->Laenge() : extended_->referenz->Laenge(),
            Weit(),
            schritte_.load(std::memory_order_relaxed),
            gesprungen_.load(std::memory_order_relaxed),
            weit_ ? weit_->sprunge->Speicher() : extended_->sprunge->Speicher(),
            weit_ ? weit_->referenz->Bytes() : extended_->referenz->Bytes()};
}

template <typename T>
T Tiefzeichner::GroessterVersatz() const
{
    using std::fabs;
    const tief::Differenzen<T>& d = Daten<T>();
    T re = 0;
    for (const T& x : d.dcRe)
        if (re < fabs(x))
            re = fabs(x);
    T im = 0;
    for (const T& y : d.dcIm)
        if (im < fabs(y))
            im = fabs(y);
    // The largest |dcRe| plus the largest |dcIm| bounds every pixel's |dc|, because the sum of
    // absolute parts is at least the modulus. The result then adds rounding, the MPFR offset
    // error, Winzig and the orbit's own error eta.
    return ((re + im) * (1 + 2 * tief::Skalar<T>::Einheit) + d.versatzfehler
            + tief::Skalar<T>::Winzig + d.referenz->eta)
        * (1 + 0x1p-58L);
}

template <typename T>
const tief::Sprungtabelle<T>& Tiefzeichner::Sprunge() const
{
    return *Daten<T>().sprunge;
}

template long double Tiefzeichner::GroessterVersatz<long double>() const;
template tief::Weitzahl Tiefzeichner::GroessterVersatz<tief::Weitzahl>() const;
template const tief::Sprungtabelle<long double>& Tiefzeichner::Sprunge<long double>() const;
template const tief::Sprungtabelle<tief::Weitzahl>& Tiefzeichner::Sprunge<tief::Weitzahl>() const;

template <typename T>
const tief::Referenzbahn<T>& Tiefzeichner::Referenz() const
{
    return *Daten<T>().referenz;
}

template <typename T>
tief::Versatz<T> Tiefzeichner::Pixelversatz(int i, int r) const
{
    using std::fabs;
    const tief::Differenzen<T>& d = Daten<T>();
    const T dcRe = d.dcRe[static_cast<std::size_t>(i)];
    const T dcIm = d.dcIm[static_cast<std::size_t>(r)];
    // The rounding of the offset to T, 2^-64 of each part (and underflow),
    // on top of the MPFR part: of the offset from C itself, which is up to
    // the view's diagonal when C is not its centre.
    return {{dcRe, dcIm},
            d.versatzfehler + (fabs(dcRe) + fabs(dcIm)) * tief::Skalar<T>::Einheit
                + tief::Skalar<T>::Winzig};
}

template const tief::Referenzbahn<long double>& Tiefzeichner::Referenz<long double>() const;
template const tief::Referenzbahn<tief::Weitzahl>& Tiefzeichner::Referenz<tief::Weitzahl>() const;
template tief::Versatz<long double> Tiefzeichner::Pixelversatz<long double>(int, int) const;
template tief::Versatz<tief::Weitzahl> Tiefzeichner::Pixelversatz<tief::Weitzahl>(int, int) const;

// The step and skip counts gather in locals and reach the shared atomics once per row, through
// zaehle, also when the row is cancelled.
template <int D, typename T>
void Tiefzeichner::ZaehleZeile(int zeile, std::int32_t* anzahl, const std::stop_token& stop)
{
    const tief::Referenzbahn<T>& referenz = *Daten<T>().referenz;
    const bool reell = reelleZeile_[static_cast<std::size_t>(zeile)];
    std::int64_t schritte = 0;
    std::int64_t gesprungen = 0;
    const auto zaehle = [&] {
        schritte_.fetch_add(schritte, std::memory_order_relaxed);
        gesprungen_.fetch_add(gesprungen, std::memory_order_relaxed);
    };
    for (int i = 0; i < ansicht_.Breite(); ++i) {
        if (stop.stop_requested()) {
            zaehle();
            throw Zeichenabbruch{};
        }
        // A pixel that Reellpruefung proves trapped on a real row counts as itermax without
        // iterating.
        if (reell && reell_->BleibtGefangen(i)) {
            anzahl[i] = itermax_;
            continue;
        }
        const tief::Versatz<T> versatz = Pixelversatz<T>(i, zeile);
        tief::Punktausgang aus =
            tief::ZaehlePunkt<D>(referenz, versatz, itermax_, tief::VollesFehlermodell,
                                 tief::detail::OhneBeobachter{}, stop, Daten<T>().sprunge.get());
        // The statistics take the counts from the first pass with skips, not from any retry.
        schritte += aus.anzahl;
        gesprungen += aus.gesprungen;
        // Each skip adds a little to the bound; step by step it is tighter,
        // and far cheaper than balls.
        if (!aus.sicher && aus.gesprungen > 0)
            aus = tief::ZaehlePunkt<D>(referenz, versatz, itermax_, tief::VollesFehlermodell,
                                       tief::detail::OhneBeobachter{}, stop);
        if (aus.sicher) {
            anzahl[i] = aus.anzahl;
            continue;
        }
        // Counts pixels that neither perturbed pass could certify.
        nachgerechnet_.fetch_add(1, std::memory_order_relaxed);
        // ExakteAnzahl may give no result, and only then does the slower ball count run.
        if (const auto exakt = tief::ExakteAnzahl(grenzen_, ansicht_.Breite(), ansicht_.Hoehe(), i,
                                                  zeile, grad_, itermax_)) {
            anzahl[i] = *exakt;
            continue;
        }
        anzahl[i] = tief::ZaehleMitKugeln(grenzen_, ansicht_.Breite(), ansicht_.Hoehe(), i, zeile,
                                          grad_, itermax_, ansicht_.Bits(), stop);
    }
    zaehle();
}

template <typename T>
void Tiefzeichner::ZaehleZeile(int zeile, std::int32_t* anzahl, const std::stop_token& stop)
{
    // Degrees other than 2 to 5 take the degree-6 path.
    switch (grad_) {
    case 2:
        return ZaehleZeile<2, T>(zeile, anzahl, stop);
    case 3:
        return ZaehleZeile<3, T>(zeile, anzahl, stop);
    case 4:
        return ZaehleZeile<4, T>(zeile, anzahl, stop);
    case 5:
        return ZaehleZeile<5, T>(zeile, anzahl, stop);
    default:
        return ZaehleZeile<6, T>(zeile, anzahl, stop);
    }
}

void Tiefzeichner::Zaehle(int ersteZeile, int zeilen, Zeichenwerk& werk,
                          std::span<std::int32_t> anzahl, std::stop_token stop,
                          const std::function<void(int zeile)>& fertig)
{
    const auto W = static_cast<std::size_t>(ansicht_.Breite());
    // k = 0 is the band's bottom row.
    const auto zeileVon = [&](int k) { return ersteZeile + zeilen - 1 - k; };
    const auto ziel = [&](int k) {
        return anzahl.data() + static_cast<std::size_t>(zeilen - 1 - k) * W;
    };
    const std::function<void(int)> aufgabe = [&](int k) {
        if (weit_)
            return ZaehleZeile<tief::Weitzahl>(zeileVon(k), ziel(k), stop);
        return ZaehleZeile<long double>(zeileVon(k), ziel(k), stop);
    };
    // fertig gets the view row, not the task index k.
    if (fertig)
        werk.Verteile(zeilen, aufgabe, [&](int k) { fertig(zeileVon(k)); });
    else
        werk.Verteile(zeilen, aufgabe);
}

void ZeichneTief(const Zeichenparameter& p, const Grenztexte& grenzen, Funktionstyp typ,
                 Pixelziel& ziel, Zeichenwerk& werk, std::stop_token stop, Referenzvorrat* vorrat)
{
    const int W = ziel.Breite();
    const int H = ziel.Hoehe();
    Tiefzeichner zeichner = vorrat != nullptr
        ? Tiefzeichner(grenzen, typ, p.itermax, W, H, *vorrat, stop)
        : Tiefzeichner(grenzen, typ, p.itermax, W, H, stop);
    const Farbregeln regeln(p);
    // The band is the whole view here, so row zeile of the counts starts at zeile W.
    std::vector<std::int32_t> anzahl(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
    std::vector<Farbwert> farben(static_cast<std::size_t>(W));
    zeichner.Zaehle(0, H, werk, anzahl, stop, [&](int zeile) {
        const std::int32_t* n =
            anzahl.data() + static_cast<std::size_t>(zeile) * static_cast<std::size_t>(W);
        for (int i = 0; i < W; ++i)
            farben[static_cast<std::size_t>(i)] = regeln.Farbe(n[i], n[i] == p.itermax);
        ziel.SetzeAnzahlen(0, zeile, n, W);
        ziel.SetzeZeile(0, zeile, farben.data(), W);
    });
}

} // namespace fraktal
