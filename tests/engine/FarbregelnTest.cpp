#include "fraktal/Farbregeln.h"

#include "Pruefbilder.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace fraktal {
namespace {

Zeichenparameter Startwerte(std::int32_t itermax)
{
    Zeichenparameter p;
    SetzeStartwerte(p);
    p.itermax = itermax;
    return p;
}

// The count ranges of the start values with itermax 100, written out.
struct Bereich {
    std::int32_t von;
    std::int32_t bis;
    Farbwert farbe;
};

const Bereich StartBereiche[] = {
    {100, 100, clBlack}, {21, 99, clYellow}, {16, 20, clRed}, {11, 15, clGreen},
    {6, 10, clCream},    {5, 5, clMedGray},  {4, 4, clGray},  {3, 3, clMedGray},
    {2, 2, clGray},      {1, 1, clMedGray},
};

Farbwert StartFarbe(std::int32_t n)
{
    for (const Bereich& b : StartBereiche)
        if (n >= b.von && n <= b.bis)
            return b.farbe;
    ADD_FAILURE() << "no range for " << n;
    return clWhite;
}

class FarbeBeiStartwerten : public testing::TestWithParam<std::int32_t> { };

TEST_P(FarbeBeiStartwerten, FollowsTheRanges)
{
    const std::int32_t n = GetParam();
    const Farbregeln regeln(Startwerte(100));
    EXPECT_EQ(regeln.Farbe(n, n == 100), StartFarbe(n));
}

INSTANTIATE_TEST_SUITE_P(Anzahlen, FarbeBeiStartwerten, testing::Range(1, 101),
                         [](const testing::TestParamInfo<std::int32_t>& i) {
                             return "Anzahl" + std::to_string(i.param);
                         });

struct Fall {
    const char* name;
    std::int32_t itermax;
    std::int32_t Hoehenlinien;
    std::int32_t Bereich1;
    std::int32_t Bereich2;
    std::int32_t Bereich3;
    std::int32_t anzahl;
    bool gefangen;
    Farbwert farbe;
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class FarbeBeiSchwellen : public testing::TestWithParam<Fall> { };

TEST_P(FarbeBeiSchwellen, FirstMatchingRuleWins)
{
    const Fall& f = GetParam();
    Zeichenparameter p = Startwerte(f.itermax);
    p.farben.Hoehenlinien = f.Hoehenlinien;
    p.farben.Bereich1 = f.Bereich1;
    p.farben.Bereich2 = f.Bereich2;
    p.farben.Bereich3 = f.Bereich3;
    EXPECT_EQ(Farbregeln(p).Farbe(f.anzahl, f.gefangen), f.farbe);
}

// 2^30 * 20 = 21474836480 wraps to 0 in 32 bits; exactly it gives the
// threshold 214748364,8.
constexpr std::int32_t Gross = 1 << 30;

const Fall Faelle[] = {
    // m = 50: thresholds 10 (20 %), 7,5 (15 %), 5 (10 %), 2,5 (5 %).
    {"M50_SevenIsBelowSevenPointFive", 50, 5, 20, 15, 10, 7, false, clGreen},
    {"M50_EightExceedsSevenPointFive", 50, 5, 20, 15, 10, 8, false, clRed},
    {"M50_TenDoesNotExceedTen", 50, 5, 20, 15, 10, 10, false, clRed},
    {"M50_ElevenExceedsTen", 50, 5, 20, 15, 10, 11, false, clYellow},
    {"M50_ThreeExceedsTwoPointFive", 50, 5, 20, 15, 10, 3, false, clCream},
    {"M50_TwoIsContourEven", 50, 5, 20, 15, 10, 2, false, clGray},
    {"M50_Bereich1Zero_OneTakesBereich1", 50, 5, 0, 15, 10, 1, false, clYellow},
    {"M50_Bereich1Zero_LastCountTakesBereich1", 50, 5, 0, 15, 10, 49, false, clYellow},
    {"M50_Bereich1Zero_GefangenStaysBlack", 50, 5, 0, 15, 10, 50, true, clBlack},
    {"GefangenBeatsEveryThreshold", 3, 0, 0, 0, 0, 3, true, clBlack},
    {"ThresholdsOutOfOrder_FirstRuleWins", 100, 5, 10, 20, 30, 15, false, clYellow},
    {"ThresholdsOutOfOrder_LaterRangeEmpty", 100, 5, 10, 20, 30, 10, false, clCream},
    {"HoehenlinienZero_OneIsZwischenfarbe", 100, 0, 20, 15, 10, 1, false, clCream},
    {"AllThresholdsFull_OddIsFarbe1", 100, 100, 100, 100, 100, 99, false, clMedGray},
    {"AllThresholdsFull_EvenIsFarbe2", 100, 100, 100, 100, 100, 98, false, clGray},
    {"Large_JustBelowExactThreshold", Gross, 5, 20, 15, 10, 214748364, false, clRed},
    {"Large_JustAboveExactThreshold", Gross, 5, 20, 15, 10, 214748365, false, clYellow},
    // 2^30 * 5 / 100 = 53687091,2 exactly (2^30 after wrapping in 32 bits).
    {"Large_BelowHoehenlinienThreshold", Gross, 5, 100, 100, 100, 53687091, false, clMedGray},
    {"Large_AboveHoehenlinienThreshold", Gross, 5, 100, 100, 100, 53687092, false, clCream},
};

INSTANTIATE_TEST_SUITE_P(Schwellen, FarbeBeiSchwellen, testing::ValuesIn(Faelle),
                         pruef::Zeilenname<Fall>);

} // namespace
} // namespace fraktal
