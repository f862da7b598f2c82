/*
 * Checks that Farbregeln turns an iteration count and a captured flag into a colour. One suite
 * walks every count from 1 to 100 under the start values and compares it with a range table
 * written out by hand. Another sets the four percentage thresholds row by row and expects the
 * colour of the first rule that matches. That same table runs again through the constructor that
 * takes n0 = 0, and a third table checks thresholds that span n0 to itermax. Each test builds its
 * own Zeichenparameter, so the rows share no state.
 */
#include "fraktal/Farbregeln.h"

#include "Pruefbilder.h"

#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace fraktal {
namespace {

// Takes the start values from SetzeStartwerte and then overrides only itermax, so every table
// below also depends on those start colours and thresholds.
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

// The ranges are disjoint and together cover 1 to 100, so StartFarbe finds exactly one entry for
// each count. Below 6 the colours alternate by parity: odd counts are clMedGray and even counts
// are clGray.
const Bereich StartBereiche[] = {
    {100, 100, clBlack}, {21, 99, clYellow}, {16, 20, clRed}, {11, 15, clGreen},
    {6, 10, clCream},    {5, 5, clMedGray},  {4, 4, clGray},  {3, 3, clMedGray},
    {2, 2, clGray},      {1, 1, clMedGray},
};

// Searches the table in order. A count that no range holds records a non-fatal failure and returns
// clWhite, so the gap is reported instead of the test aborting.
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
    // Only n == 100 (itermax) is passed as captured, which matches the single black range.
    EXPECT_EQ(regeln.Farbe(n, n == 100), StartFarbe(n));
}

// testing::Range excludes its end, so the counts run from 1 to 100, and the test names become
// Anzahl1 to Anzahl100.
INSTANTIATE_TEST_SUITE_P(Anzahlen, FarbeBeiStartwerten, testing::Range(1, 101),
                         [](const testing::TestParamInfo<std::int32_t>& i) {
                             return "Anzahl" + std::to_string(i.param);
                         });

// Hoehenlinien and Bereich1 to Bereich3 are percentages of itermax. With m = 50 and Bereich1 = 20
// the threshold is 50 * 20 / 100 = 10, and a count must exceed it to take that range.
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

// Prints only the row name, so failure messages and test names identify the row instead of dumping
// the struct's bytes.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class FarbeBeiSchwellen : public testing::TestWithParam<Fall> { };

TEST_P(FarbeBeiSchwellen, FirstMatchingRuleWins)
{
    const Fall& f = GetParam();
    Zeichenparameter p = Startwerte(f.itermax);
    // These overrides go into p.farben after the start values, so each field not set here keeps
    // its start value.
    p.farben.Hoehenlinien = f.Hoehenlinien;
    p.farben.Bereich1 = f.Bereich1;
    p.farben.Bereich2 = f.Bereich2;
    p.farben.Bereich3 = f.Bereich3;
    EXPECT_EQ(Farbregeln(p).Farbe(f.anzahl, f.gefangen), f.farbe);
}

// 2^30 * 20 = 21474836480 wraps to 0 in 32 bits; exactly it gives the
// threshold 214748364,8.
constexpr std::int32_t Gross = 1 << 30;

// A count equal to a threshold stays in the lower range: with m = 50, count 10 is red and 11 is
// yellow. The Gross rows place two adjacent counts on either side of a fractional threshold, which
// only holds if the product is not formed in 32 bits.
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

// Relative to a picture with n0 = 0 the thresholds span 0 .. itermax: the
// classic rule, row for row of the same table.
TEST_P(FarbeBeiSchwellen, RelativMitN0NullWieKlassisch)
{
    const Fall& f = GetParam();
    Zeichenparameter p = Startwerte(f.itermax);
    p.farben.Hoehenlinien = f.Hoehenlinien;
    p.farben.Bereich1 = f.Bereich1;
    p.farben.Bereich2 = f.Bereich2;
    p.farben.Bereich3 = f.Bereich3;
    // With n0 = 0 the relative threshold n0 + (m - n0) * pct / 100 reduces to m * pct / 100, so
    // every row of Faelle must give the same colour as in the classic test.
    EXPECT_EQ(Farbregeln(p, 0).Farbe(f.anzahl, f.gefangen), f.farbe);
}

// This instantiation covers both TEST_P bodies of FarbeBeiSchwellen, because gtest instantiates
// every test of the fixture.
INSTANTIATE_TEST_SUITE_P(Schwellen, FarbeBeiSchwellen, testing::ValuesIn(Faelle),
                         pruef::Zeilenname<Fall>);

// Has no captured field; the test derives it from anzahl and itermax.
struct RelativFall {
    const char* name;
    std::int32_t itermax;
    std::int32_t n0;
    std::int32_t Hoehenlinien;
    std::int32_t Bereich1;
    std::int32_t Bereich2;
    std::int32_t Bereich3;
    std::int32_t anzahl;
    Farbwert farbe;
};

void PrintTo(const RelativFall& f, std::ostream* os) { *os << f.name; }

class FarbeBeiRelativenSchwellen : public testing::TestWithParam<RelativFall> { };

TEST_P(FarbeBeiRelativenSchwellen, SchwellenSpannenVonN0BisItermax)
{
    const RelativFall& f = GetParam();
    Zeichenparameter p = Startwerte(f.itermax);
    p.farben.Hoehenlinien = f.Hoehenlinien;
    p.farben.Bereich1 = f.Bereich1;
    p.farben.Bereich2 = f.Bereich2;
    p.farben.Bereich3 = f.Bereich3;
    // Only the count equal to itermax is passed as captured, so M100_N020_HundredIsBlack is the
    // black case and every other row exercises the threshold rules.
    EXPECT_EQ(Farbregeln(p, f.n0).Farbe(f.anzahl, f.anzahl == f.itermax), f.farbe);
}

// Thresholds n0 + (m - n0) * percent / 100, worked out by hand:
// m = 100, n0 = 20: 20 + 80 * 20/15/10/5 % = 36, 32, 28, 24 (classic: 20,
// 15, 10, 5).
// m = 50, n0 = 3: 3 + 47 * 20 % = 3 + 9,4 -> 12,4; 3 + 7,05 -> 10,05;
// 3 + 4,7 -> 7,7; 3 + 2,35 -> 5,35.
// m = 2^30, n0 = 2^29: 2^29 * 20 % = 107374182,4, so 644245094,4.
// m = 10, n0 = 9: every threshold 9 + 0,x, so only the contour rules are
// left below the black 10.
const RelativFall RelativFaelle[] = {
    {"M100_N020_ThirtySevenExceedsThirtySix", 100, 20, 5, 20, 15, 10, 37, clYellow},
    {"M100_N020_ThirtySixIsRange2", 100, 20, 5, 20, 15, 10, 36, clRed},
    {"M100_N020_ThirtyThreeIsRange2", 100, 20, 5, 20, 15, 10, 33, clRed},
    {"M100_N020_ThirtyTwoIsRange3", 100, 20, 5, 20, 15, 10, 32, clGreen},
    {"M100_N020_TwentyNineIsRange3", 100, 20, 5, 20, 15, 10, 29, clGreen},
    {"M100_N020_TwentyEightIsZwischenfarbe", 100, 20, 5, 20, 15, 10, 28, clCream},
    {"M100_N020_TwentyFiveIsZwischenfarbe", 100, 20, 5, 20, 15, 10, 25, clCream},
    {"M100_N020_TwentyFourIsContourEven", 100, 20, 5, 20, 15, 10, 24, clGray},
    {"M100_N020_TwentyOneIsContourOdd", 100, 20, 5, 20, 15, 10, 21, clMedGray},
    {"M100_N020_HundredIsBlack", 100, 20, 5, 20, 15, 10, 100, clBlack},
    {"M50_N03_ThirteenExceedsTwelvePointFour", 50, 3, 5, 20, 15, 10, 13, clYellow},
    {"M50_N03_TwelveIsRange2", 50, 3, 5, 20, 15, 10, 12, clRed},
    {"M50_N03_ElevenExceedsTenPointZeroFive", 50, 3, 5, 20, 15, 10, 11, clRed},
    {"M50_N03_TenIsRange3", 50, 3, 5, 20, 15, 10, 10, clGreen},
    {"M50_N03_EightExceedsSevenPointSeven", 50, 3, 5, 20, 15, 10, 8, clGreen},
    {"M50_N03_SevenIsZwischenfarbe", 50, 3, 5, 20, 15, 10, 7, clCream},
    {"M50_N03_SixExceedsFivePointThreeFive", 50, 3, 5, 20, 15, 10, 6, clCream},
    {"M50_N03_FiveIsContourOdd", 50, 3, 5, 20, 15, 10, 5, clMedGray},
    {"M50_N03_FourIsContourEven", 50, 3, 5, 20, 15, 10, 4, clGray},
    {"Large_JustBelowRelativeThreshold", Gross, Gross / 2, 5, 20, 15, 10, 644245094, clRed},
    {"Large_JustAboveRelativeThreshold", Gross, Gross / 2, 5, 20, 15, 10, 644245095, clYellow},
    {"M10_N09_NineIsContourOdd", 10, 9, 5, 20, 15, 10, 9, clMedGray},
    {"M10_N09_TenIsBlack", 10, 9, 5, 20, 15, 10, 10, clBlack},
    {"M100_N050_Bereich1Zero_FiftyOneTakesBereich1", 100, 50, 5, 0, 15, 10, 51, clYellow},
    {"M100_N050_Bereich1Zero_FiftyIsContourEven", 100, 50, 5, 0, 15, 10, 50, clGray},
};

// The instantiation prefix Schwellen repeats the one above, but the fixture names differ, so the
// full test names stay distinct.
INSTANTIATE_TEST_SUITE_P(Schwellen, FarbeBeiRelativenSchwellen, testing::ValuesIn(RelativFaelle),
                         pruef::Zeilenname<RelativFall>);

} // namespace
} // namespace fraktal
