#include "fraktal/Tiefzeichnen.h"

#include "fraktal/Farbregeln.h"
#include "fraktal/Iteration.h"
#include "fraktal/Zeichenwerk.h"
#include "fraktal/tief/Exaktpunkt.h"
#include "fraktal/tief/Kugelpunkt.h"
#include "fraktal/tief/Reellpunkt.h"
#include "fraktal/tief/Referenzbahn.h"
#include "fraktal/tief/Sprungtabelle.h"
#include "fraktal/tief/Tiefpunkt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

long double Versatzschranke(const Tiefansicht& a)
{
    // Each offset links + i (rechts - links) / W - C is five MPFR operations
    // on values of at most 4M: at most 16 u M per part, 32 u M for both;
    // 34 covers M's own rounding (at Bits() and to 64 bits).
    Tiefzahl f = a.Groesster().MitBits(64) * 34L;
    mpfr_div_2si(f.Roh(), f.Roh(), a.Bits(), MPFR_RNDU);
    return mpfr_get_ld(f.Roh(), MPFR_RNDU);
}

} // namespace

Tiefzeichner::Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax,
                           int breite, int hoehe, std::stop_token stop)
    : grenzen_(grenzen)
    , grad_(Grad(typ))
    , itermax_(itermax)
    , ansicht_(grenzen, breite, hoehe)
{
    PruefeItermax(itermax);
    PruefeTiefe(ansicht_);
    const Tiefzahl cRe = ansicht_.MitteRe();
    const Tiefzahl cIm = ansicht_.MitteIm();
    referenz_ = std::make_unique<tief::Referenzbahn>(
        tief::BerechneReferenz(cRe, cIm, grad_, itermax, stop));
    dcRe_.resize(static_cast<std::size_t>(breite));
    for (int i = 0; i < breite; ++i)
        dcRe_[static_cast<std::size_t>(i)] = Gerundet(ansicht_.Spalte(i) - cRe);
    dcIm_.resize(static_cast<std::size_t>(hoehe));
    for (int r = 0; r < hoehe; ++r)
        dcIm_[static_cast<std::size_t>(r)] = Gerundet(ansicht_.Zeile(r) - cIm);
    versatzfehler_ = Versatzschranke(ansicht_);
    const long double dc = GroessterVersatz();
    sprunge_ = std::make_unique<tief::Sprungtabelle>(*referenz_, grad_, dc,
                                                     tief::Sprungtabelle::Genauigkeit(dc), stop);
    reell_ = std::make_unique<tief::Reellpruefung>(grenzen, breite, hoehe, grad_);
    reelleZeile_.resize(static_cast<std::size_t>(hoehe));
    for (int r = 0; r < hoehe; ++r)
        reelleZeile_[static_cast<std::size_t>(r)] = reell_->ZeileReell(r);
}

Tiefzeichner::~Tiefzeichner() = default;

Tiefstatistik Tiefzeichner::Statistik() const
{
    return {ansicht_.Bits(),
            nachgerechnet_.load(std::memory_order_relaxed),
            referenz_->Laenge(),
            schritte_.load(std::memory_order_relaxed),
            gesprungen_.load(std::memory_order_relaxed),
            sprunge_->Speicher()};
}

// >= |dc~| + its error + eta for every pixel (see Pixelversatz).
long double Tiefzeichner::GroessterVersatz() const
{
    long double re = 0;
    for (const long double x : dcRe_)
        re = std::max(re, std::fabs(x));
    long double im = 0;
    for (const long double y : dcIm_)
        im = std::max(im, std::fabs(y));
    return ((re + im) * (1 + 2 * Rundungsanteil) + versatzfehler_ + tief::detail::Winzig
            + referenz_->eta)
        * (1 + 0x1p-58L);
}

tief::Versatz Tiefzeichner::Pixelversatz(int i, int r) const
{
    const long double dcRe = dcRe_[static_cast<std::size_t>(i)];
    const long double dcIm = dcIm_[static_cast<std::size_t>(r)];
    // The rounding of the offset to extended, 2^-64 of each part (and
    // underflow), on top of the MPFR part.
    return {{dcRe, dcIm},
            versatzfehler_ + (std::fabs(dcRe) + std::fabs(dcIm)) * Rundungsanteil
                + tief::detail::Winzig};
}

template <int D>
void Tiefzeichner::ZaehleZeile(int zeile, std::int32_t* anzahl, const std::stop_token& stop)
{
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
        if (reell && reell_->BleibtGefangen(i)) {
            anzahl[i] = itermax_;
            continue;
        }
        const tief::Versatz versatz = Pixelversatz(i, zeile);
        tief::Punktausgang aus =
            tief::ZaehlePunkt<D>(*referenz_, versatz, itermax_, tief::VollesFehlermodell,
                                 tief::detail::OhneBeobachter{}, stop, sprunge_.get());
        schritte += aus.anzahl;
        gesprungen += aus.gesprungen;
        // Each skip adds a little to the bound; step by step it is tighter,
        // and far cheaper than balls.
        if (!aus.sicher)
            aus = tief::ZaehlePunkt<D>(*referenz_, versatz, itermax_, tief::VollesFehlermodell,
                                       tief::detail::OhneBeobachter{}, stop);
        if (aus.sicher) {
            anzahl[i] = aus.anzahl;
            continue;
        }
        nachgerechnet_.fetch_add(1, std::memory_order_relaxed);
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
                 Pixelziel& ziel, Zeichenwerk& werk, std::stop_token stop)
{
    const int W = ziel.Breite();
    const int H = ziel.Hoehe();
    Tiefzeichner zeichner(grenzen, typ, p.itermax, W, H, stop);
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
