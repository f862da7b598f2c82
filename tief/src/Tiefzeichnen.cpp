#include "fraktal/Tiefzeichnen.h"

#include "fraktal/Farbregeln.h"
#include "fraktal/Iteration.h"
#include "fraktal/Referenzvorrat.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/tief/Kugelpunkt.h"
#include "fraktal/tief/Reellpunkt.h"
#include "fraktal/tief/Referenzbahn.h"
#include "fraktal/tief/Tiefpunkt.h"

#include <cstddef>
#include <utility>

namespace fraktal {

namespace {

constexpr long double Rundungsanteil = 0x1p-63L;

int Grad(Funktionstyp typ)
{
    if (typ == Funktionstyp::Exponential)
        throw Tiefenfehler("So tief zeichnet das Programm nur die Potenzen z² bis z⁶, nicht die "
                           "Exponentialfunktion");
    return static_cast<int>(typ) + 1;
}

void PruefeTiefe(const Tiefansicht& a)
{
    const Tiefzahl grenze = Tiefzahl::AusText(TiefsteBreite, ".", 64);
    for (const Tiefzahl& breite :
         {(a.Rechts() - a.Links()).Betrag(), (a.Oben() - a.Unten()).Betrag()})
        if (!breite.IstNull() && breite < grenze)
            throw Tiefenfehler("Die Ansicht ist schmaler als " + std::string(TiefsteBreite)
                               + "; so tief zeichnet das Programm nicht");
}

// x rounded to nearest extended, and the MPFR error bound k u M rounded up.
long double Gerundet(const Tiefzahl& x) { return x.Langdouble(); }

long double Versatzschranke(const Tiefansicht& a, const tief::Referenzbahn& ref)
{
    // Each offset links + i (rechts - links) / W - C (likewise for the rows)
    // is five MPFR operations at the view's precision or above, on values
    // of at most 4M, M the largest of |links|, |rechts|, |unten|, |oben|,
    // |Re C| and |Im C|: the terms |Re c| and |Re C| of |Re c - Re C| are at
    // most M each, wherever C lies (for a reference used again, anywhere in
    // the view, the offsets reach the view's diagonal, covered by M too).
    // So at most 16 u M per part, 32 u M for both; 34 covers M's own
    // rounding (at Bits() and to 64 bits).
    Tiefzahl m = a.Groesster();
    for (const Tiefzahl* c : {&ref.cRe, &ref.cIm})
        if (m < c->Betrag())
            m = c->Betrag();
    Tiefzahl f = m.MitBits(64) * 34L;
    mpfr_div_2si(f.Roh(), f.Roh(), a.Bits(), MPFR_RNDU);
    return mpfr_get_ld(f.Roh(), MPFR_RNDU);
}

} // namespace

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe, std::stop_token stop)
    : Tiefzeichner(grenzen, typ, itermax, breite, hoehe, nullptr, nullptr, stop)
{
}

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe, Referenzvorrat& vorrat, std::stop_token stop)
    : Tiefzeichner(grenzen, typ, itermax, breite, hoehe, nullptr, &vorrat, stop)
{
}

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe,
                           std::shared_ptr<const tief::Referenzbahn> referenz)
    : Tiefzeichner(grenzen, typ, itermax, breite, hoehe, std::move(referenz), nullptr, {})
{
}

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe,
                           std::shared_ptr<const tief::Referenzbahn> referenz,
                           Referenzvorrat* vorrat, const std::stop_token& stop)
    : grenzen_(grenzen)
    , grad_(Grad(typ))
    , itermax_(itermax)
    , ansicht_(grenzen, breite, hoehe)
{
    PruefeItermax(itermax);
    PruefeTiefe(ansicht_);
    if (vorrat != nullptr)
        referenz = vorrat->Referenz(ansicht_, grad_, itermax, stop);
    else if (!referenz)
        referenz = std::make_shared<const tief::Referenzbahn>(
            tief::BerechneReferenz(ansicht_.MitteRe(), ansicht_.MitteIm(), grad_, itermax, stop));
    if (referenz->grad != grad_)
        throw Tiefenfehler("Die Referenzbahn gehört zu einer anderen Potenz als die Ansicht");
    referenz_ = std::move(referenz);
    const Tiefzahl& cRe = referenz_->cRe;
    const Tiefzahl& cIm = referenz_->cIm;
    dcRe_.resize(static_cast<std::size_t>(breite));
    for (int i = 0; i < breite; ++i)
        dcRe_[static_cast<std::size_t>(i)] = Gerundet(ansicht_.Spalte(i) - cRe);
    dcIm_.resize(static_cast<std::size_t>(hoehe));
    for (int r = 0; r < hoehe; ++r)
        dcIm_[static_cast<std::size_t>(r)] = Gerundet(ansicht_.Zeile(r) - cIm);
    versatzfehler_ = Versatzschranke(ansicht_, *referenz_);
    reell_ = std::make_unique<tief::Reellpruefung>(grenzen, breite, hoehe, grad_);
    reelleZeile_.resize(static_cast<std::size_t>(hoehe));
    for (int r = 0; r < hoehe; ++r)
        reelleZeile_[static_cast<std::size_t>(r)] = reell_->ZeileReell(r);
}

Tiefzeichner::~Tiefzeichner() = default;

Tiefstatistik Tiefzeichner::Statistik() const
{
    return {ansicht_.Bits(), nachgerechnet_.load(std::memory_order_relaxed), referenz_->Laenge()};
}

tief::Versatz Tiefzeichner::Pixelversatz(int i, int r) const
{
    const long double dcRe = dcRe_[static_cast<std::size_t>(i)];
    const long double dcIm = dcIm_[static_cast<std::size_t>(r)];
    // The rounding of the offset to extended, 2^-64 of each part (and
    // underflow), on top of the MPFR part: of the offset from C itself,
    // which is up to the view's diagonal when C is not its centre.
    return {{dcRe, dcIm},
            versatzfehler_ + (std::fabs(dcRe) + std::fabs(dcIm)) * Rundungsanteil
                + tief::detail::Winzig};
}

template <int D>
void Tiefzeichner::ZaehleZeile(int zeile, std::int32_t* anzahl, const std::stop_token& stop)
{
    const bool reell = reelleZeile_[static_cast<std::size_t>(zeile)];
    for (int i = 0; i < ansicht_.Breite(); ++i) {
        if (stop.stop_requested())
            throw Zeichenabbruch{};
        if (reell && reell_->BleibtGefangen(i)) {
            anzahl[i] = itermax_;
            continue;
        }
        const tief::Punktausgang aus =
            tief::ZaehlePunkt<D>(*referenz_, Pixelversatz(i, zeile), itermax_,
                                 tief::VollesFehlermodell, tief::detail::OhneBeobachter{}, stop);
        if (aus.sicher) {
            anzahl[i] = aus.anzahl;
            continue;
        }
        anzahl[i] = tief::ZaehleMitKugeln(grenzen_, ansicht_.Breite(), ansicht_.Hoehe(), i, zeile,
                                          grad_, itermax_, ansicht_.Bits(), stop);
        nachgerechnet_.fetch_add(1, std::memory_order_relaxed);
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
        switch (grad_) {
        case 2:
            return ZaehleZeile<2>(zeileVon(k), ziel(k), stop);
        case 3:
            return ZaehleZeile<3>(zeileVon(k), ziel(k), stop);
        case 4:
            return ZaehleZeile<4>(zeileVon(k), ziel(k), stop);
        case 5:
            return ZaehleZeile<5>(zeileVon(k), ziel(k), stop);
        default:
            return ZaehleZeile<6>(zeileVon(k), ziel(k), stop);
        }
    };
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
