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
template <typename T>
struct Referenzbahn;
template <typename T>
struct Versatz;
template <typename T>
struct Differenzen;
class Reellpruefung;
template <typename T>
class Sprungtabelle;
class Weitzahl;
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
    std::int64_t nachgerechnet = 0; // pixels counted exactly or with balls
    std::size_t referenzlaenge = 0; // steps of the reference orbit
    bool weit = false;              // differences as Weitzahlen
    std::int64_t schritte = 0;      // steps of the pixels counted by perturbation
    std::int64_t gesprungen = 0;    // of them passed by certified skips
    std::size_t tabellenbytes = 0;  // memory of the skip table
    std::size_t referenzbytes = 0;  // memory of the reference orbit's values
};

// A W x H picture of a view too deep for the extended grid: the exact
// point of every pixel (see Tiefansicht), one reference orbit (at the
// view's centre, or the one a Referenzvorrat keeps), the pixels by
// perturbation on extended differences (or Weitzahlen past the extended
// range, fraktal/tief/Zahlwahl.h) with a certified running bound
// (fraktal/tief/Tiefpunkt.h), and those whose bound cannot decide a step
// by balls (fraktal/tief/Kugelpunkt.h); real points in an interval their
// orbit never leaves are counted at once. So each count is the one exact
// arithmetic gives.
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
    // Tiefenfehler for another power, and for an orbit whose type is not
    // the one the view and the orbit's precision ask for (tief/Zahlwahl.h).
    Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax, int breite,
                 int hoehe, std::shared_ptr<const tief::Referenzbahn<long double>> referenz);
    Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax, int breite,
                 int hoehe, std::shared_ptr<const tief::Referenzbahn<tief::Weitzahl>> referenz);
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
    // The differences are Weitzahlen (otherwise long double).
    bool Weit() const { return weit_ != nullptr; }
    // What the count of pixel (i, r) starts from (for the tests of the
    // bound), for T = long double or tief::Weitzahl as Weit() says; throws
    // Fehler for the other type.
    template <typename T>
    const tief::Referenzbahn<T>& Referenz() const;
    template <typename T>
    tief::Versatz<T> Pixelversatz(int i, int r) const;
    // >= |dc~| + its error + eta for every pixel: the skip table's Dc.
    template <typename T>
    T GroessterVersatz() const;
    // The certified skips of the view's blocks.
    template <typename T>
    const tief::Sprungtabelle<T>& Sprunge() const;
    Tiefstatistik Statistik() const;

private:
    struct Rahmen { };
    // The checks and the real rows; the orbit follows (Uebernimm).
    Tiefzeichner(const Grenztexte& grenzen, Funktionstyp typ, std::int32_t itermax, int breite,
                 int hoehe, Rahmen);
    // Draws against referenz: its offsets, and for an extended one the
    // skip table.
    template <typename T>
    void Uebernimm(std::shared_ptr<const tief::Referenzbahn<T>> referenz,
                   const std::stop_token& stop);

    template <typename T>
    const tief::Differenzen<T>& Daten() const;
    template <typename T>
    void ZaehleZeile(int zeile, std::int32_t* anzahl, const std::stop_token& stop);
    template <int D, typename T>
    void ZaehleZeile(int zeile, std::int32_t* anzahl, const std::stop_token& stop);

    Grenztexte grenzen_;
    int grad_;
    std::int32_t itermax_;
    Tiefansicht ansicht_;
    // The reference and the offsets in the view's type, one of the two.
    std::unique_ptr<tief::Differenzen<long double>> extended_;
    std::unique_ptr<tief::Differenzen<tief::Weitzahl>> weit_;
    // Real points that provably never escape (fraktal/tief/Reellpunkt.h),
    // and which rows are real.
    std::unique_ptr<tief::Reellpruefung> reell_;
    std::vector<bool> reelleZeile_;
    std::atomic<std::int64_t> nachgerechnet_{0};
    std::atomic<std::int64_t> schritte_{0};
    std::atomic<std::int64_t> gesprungen_{0};
};

// The picture of a deep view into ziel, coloured by the settings' rules
// (p's bounds are not used), written row by row from the bottom up as the
// extended renderers write.
// With vorrat, against its orbit.
void ZeichneTief(const Zeichenparameter& p, const Grenztexte& grenzen, Funktionstyp typ,
                 Pixelziel& ziel, Zeichenwerk& werk, std::stop_token stop = {},
                 Referenzvorrat* vorrat = nullptr);

} // namespace fraktal
