#pragma once

#include "fraktal/Fehler.h"
#include "fraktal/Funktionstyp.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Tiefansicht.h"
#include "fraktal/Zeichenparameter.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

namespace fraktal {

class Referenzvorrat;
class Zeichenwerk;

namespace tief {
struct Referenzbahn;
struct Versatz;
class Reellpruefung;
} // namespace tief

// Thrown for a view the deep renderer does not draw (the exponential
// function, or narrower than TiefsteBreite); the message says why.
class Tiefenfehler : public Fehler {
public:
    using Fehler::Fehler;
};

// What a deep drawing did, for the progress and the bench.
struct Tiefstatistik {
    long bits = 0;                  // working precision
    std::int64_t nachgerechnet = 0; // pixels counted with balls
    std::size_t referenzlaenge = 0; // steps of the reference orbit
};

// A W x H picture of a view too deep for the extended grid: the exact
// point of every pixel (see Tiefansicht), one reference orbit (at the
// view's centre, or the one a Referenzvorrat keeps), the pixels by perturbation on extended
// differences with a certified running bound (fraktal/tief/Tiefpunkt.h), and those whose bound
// cannot decide a step by balls (fraktal/tief/Kugelpunkt.h); real points in an interval their orbit
// never leaves are counted at once. So each count is the one exact arithmetic gives.
class Tiefzeichner {
public:
    // Computes the reference orbit. Throws Tiefenfehler, the conversion
    // error of a bound, Parameterfehler (itermax < 1), and Zeichenabbruch
    // once stop is requested.
    Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax, int breite,
                 int hoehe, std::stop_token stop = {});
    // The same against the orbit vorrat holds or makes for this view.
    Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax, int breite,
                 int hoehe, Referenzvorrat& vorrat, std::stop_token stop = {});
    // The same against a given orbit of the same power, whose point may be
    // anywhere (a poor one only sends more pixels to the balls). Throws
    // Tiefenfehler for another power.
    Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax, int breite,
                 int hoehe, std::shared_ptr<const tief::Referenzbahn> referenz);
    ~Tiefzeichner();
    Tiefzeichner(const Tiefzeichner&) = delete;
    Tiefzeichner& operator=(const Tiefzeichner&) = delete;

    // The counts of picture rows ersteZeile .. ersteZeile + zeilen - 1
    // (0 = top) into anzahl (zeilen * W values, rows from the top), on
    // werk's threads, the band's bottom row first; fertig(zeile), when
    // given, on the calling thread for each row as soon as it and all
    // below it in the band are counted. Throws Zeichenabbruch once stop is
    // requested.
    void Zaehle(int ersteZeile, int zeilen, Zeichenwerk& werk, std::span<std::int32_t> anzahl,
                std::stop_token stop = {}, const std::function<void(int zeile)>& fertig = {});

    const Tiefansicht& Ansicht() const { return ansicht_; }
    // What the count of pixel (i, r) starts from (for the tests of the bound).
    const tief::Referenzbahn& Referenz() const { return *referenz_; }
    tief::Versatz Pixelversatz(int i, int r) const;
    Tiefstatistik Statistik() const;

private:
    Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax, int breite,
                 int hoehe, std::shared_ptr<const tief::Referenzbahn> referenz,
                 Referenzvorrat* vorrat, const std::stop_token& stop);

    template <int D>
    void ZaehleZeile(int zeile, std::int32_t* anzahl, const std::stop_token& stop);

    Grenztexte grenzen_;
    int grad_;
    std::int32_t itermax_;
    Tiefansicht ansicht_;
    std::shared_ptr<const tief::Referenzbahn> referenz_;
    // Real points that provably never escape (fraktal/tief/Reellpunkt.h),
    // and which rows are real.
    std::unique_ptr<tief::Reellpruefung> reell_;
    std::vector<bool> reelleZeile_;
    std::vector<long double> dcRe_; // per column, c - C rounded (C anywhere)
    std::vector<long double> dcIm_; // per row
    long double versatzfehler_ = 0; // the MPFR part of |dc~ - (c - C)|
    std::atomic<std::int64_t> nachgerechnet_{0};
};

// The picture of a deep view into ziel, coloured by the settings' rules
// (p's bounds are not used), written row by row from the bottom up as the
// extended renderers write.
// With vorrat, against its orbit.
void ZeichneTief(const Zeichenparameter& p, const Grenztexte& grenzen, Funktionstyp typ,
                 Pixelziel& ziel, Zeichenwerk& werk, std::stop_token stop = {},
                 Referenzvorrat* vorrat = nullptr);

} // namespace fraktal
