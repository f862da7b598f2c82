#pragma once

#include "fraktal/Farbwert.h"
#include "fraktal/Funktionstyp.h"
#include "Orakel.h"
#include "fraktal/Pixelziel.h"
#include "fraktal/Zeichenparameter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace pruef {

// A W x H target that counts how often each pixel is written and keeps the
// last colour; white before the first write.
class ZaehlZiel final : public fraktal::Pixelziel {
public:
    ZaehlZiel(int breite, int hoehe);

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }

    fraktal::Farbwert Farbe(int x, int y) const { return farbe_[Index(x, y)]; }
    int Schreibzahl(int x, int y) const { return zahl_[Index(x, y)]; }
    long Schreibzahl() const { return gesamt_; }
    const std::vector<fraktal::Farbwert>& Farben() const { return farbe_; }

protected:
    void Schreibe(int x, int y, fraktal::Farbwert f) override;

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(breite_)
            + static_cast<std::size_t>(x);
    }

    int breite_;
    int hoehe_;
    std::vector<fraktal::Farbwert> farbe_;
    std::vector<int> zahl_;
    long gesamt_ = 0;
};

// |ist - soll| <= toleranz in extended precision (EXPECT_NEAR would round
// both to double first).
testing::AssertionResult NaheBei(long double ist, long double soll, long double toleranz);

// Test names from the rows' name fields, joined by "_" for combined rows.
template <typename Zeile>
std::string Zeilenname(const testing::TestParamInfo<Zeile>& i)
{
    return i.param.name;
}

template <typename A, typename B>
std::string Zeilenname(const testing::TestParamInfo<std::tuple<A, B>>& i)
{
    return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
}

// Bounds -1,5 .. 2,5 by -1,5 .. 1,5, itermax 100, start thresholds and colours.
fraktal::Zeichenparameter Standardansicht();

// The colour of a point by the classification rules, with each threshold
// compared exactly in integers: n > m * percent / 100 <=> 100 n > m * percent.
fraktal::Farbwert ErwarteteFarbe(const fraktal::Zeichenparameter& p, orakel::Ergebnis e);

// The picture the settings should give on a W x H target, row by row from
// the top, with grid points advanced by adding the steps and counts from the
// MPFR evaluation.
std::vector<fraktal::Farbwert> ErwartetesBild(const fraktal::Zeichenparameter& p,
                                              fraktal::Funktionstyp typ, int W, int H);

} // namespace pruef
