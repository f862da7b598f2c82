// Weitzahl against MPFR: every operation is the exact result rounded to a
// 64-bit significand to nearest, which MPFR at 64 bits computes directly;
// exponents far beyond the extended range and at the ends of its own. And
// the reference orbit past the extended range, against an MPFR orbit.

#include "fraktal/tief/Weitzahl.h"
#include "fraktal/Tiefzahl.h"
#include "fraktal/tief/Referenzbahn.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using fraktal::tief::Weitzahl;

// Owns one mpfr_t at a chosen precision, 64 bits unless given, and clears it on destruction.
// Copying is deleted because a copy would clear the same value twice.
class Mpfr {
public:
    explicit Mpfr(long bits = 64) { mpfr_init2(z_, bits); }
    ~Mpfr() { mpfr_clear(z_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    // Gives the raw pointer that the mpfr_* calls take.
    mpfr_ptr Roh() { return z_; }

private:
    mpfr_t z_;
};

// x exactly in MPFR (64 bits hold every Weitzahl).
void Setze(mpfr_ptr ziel, const Weitzahl& x) { x.InMpfr(ziel); }

// The Weitzahl is the MPFR value, also for zero and infinity.
::testing::AssertionResult Gleich(const Weitzahl& ist, mpfr_ptr soll)
{
    // This holds 64 bits, enough to take the Weitzahl without rounding, so equality here means
    // equal values.
    Mpfr a;
    Setze(a.Roh(), ist);
    // The second test lets a zero of either sign match a zero.
    if (mpfr_equal_p(a.Roh(), soll) || (mpfr_zero_p(a.Roh()) && mpfr_zero_p(soll)))
        return ::testing::AssertionSuccess();
    long e = 0;
    // The MPFR value is split into a long double significand and an exponent, in the same form as
    // the Weitzahl, so that a failure prints the two side by side.
    const long double m = mpfr_get_ld_2exp(&e, soll, MPFR_RNDN);
    return ::testing::AssertionFailure() << "got " << ist.Signifikand() << " * 2^" << ist.Exponent()
                                         << ", MPFR " << m << " * 2^" << e;
}

// The operations compared against MPFR. Wurzel takes only the first operand.
enum class Art { Plus, Minus, Mal, Durch, Wurzel };

// The operands are a = am * 2^ae and b = bm * 2^be. The exponents go far beyond the extended
// range, which stops near 2^16384.
struct Operationsfall {
    const char* name;
    Art art;
    long double am;
    std::int64_t ae;
    long double bm;
    std::int64_t be;
};

void PrintTo(const Operationsfall& f, std::ostream* os) { *os << f.name; }

class Operation : public testing::TestWithParam<Operationsfall> { };

TEST_P(Operation, IsTheExactResultRoundedToNearestAt64Bits)
{
    const Operationsfall& f = GetParam();
    const Weitzahl a = Weitzahl::AusTeilen(f.am, f.ae);
    const Weitzahl b = Weitzahl::AusTeilen(f.bm, f.be);
    Mpfr ma;
    Mpfr mb;
    Mpfr soll;
    Setze(ma.Roh(), a);
    Setze(mb.Roh(), b);
    Weitzahl ist;
    // Each branch computes the Weitzahl result and MPFR's round-to-nearest of the same operation
    // into the 64-bit soll. The two are then compared value for value.
    switch (f.art) {
    case Art::Plus:
        ist = a + b;
        mpfr_add(soll.Roh(), ma.Roh(), mb.Roh(), MPFR_RNDN);
        break;
    case Art::Minus:
        ist = a - b;
        mpfr_sub(soll.Roh(), ma.Roh(), mb.Roh(), MPFR_RNDN);
        break;
    case Art::Mal:
        ist = a * b;
        mpfr_mul(soll.Roh(), ma.Roh(), mb.Roh(), MPFR_RNDN);
        break;
    case Art::Durch:
        ist = a / b;
        mpfr_div(soll.Roh(), ma.Roh(), mb.Roh(), MPFR_RNDN);
        break;
    case Art::Wurzel:
        ist = sqrt(a);
        mpfr_sqrt(soll.Roh(), ma.Roh(), MPFR_RNDN);
        break;
    }
    EXPECT_TRUE(Gleich(ist, soll.Roh()));
    // Normalised: 1/2 <= |m| < 1, or zero.
    if (ist.Signifikand() != 0) {
        EXPECT_GE(std::fabs(ist.Signifikand()), 0.5L);
        EXPECT_LT(std::fabs(ist.Signifikand()), 1.0L);
    }
}

// 1 - 2^-64 sets all 64 significand bits, so any carry shifts the exponent. For example, Fast1 +
// Fast1 at the same exponent gives Fast1 one exponent higher.
constexpr long double Fast1 = 1 - 0x1p-64L;        // the largest significand
// The lowest bit of a significand in [1/2, 1) is worth 2^-64. For that reason, Mitte - 0.5 cancels
// down to that single bit, 0.5 * 2^(e - 63).
constexpr long double Mitte = 0.5L + 0x1p-64L;     // an ulp above 1/2
constexpr long double Krumm = 0.7071067811865475L; // many bits set
constexpr std::int64_t Tief = -1'000'000'000;      // near the bottom of the range

// In the additions, the exponent gaps of 64 to 67 put the smaller operand at, just below and
// wholly below the last bit of the larger, where rounding to nearest and the sticky bits decide.
// The other cases test cancellation, a zero operand, mixed signs, and exponents near both ends.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Operation,
    testing::Values(
        Operationsfall{"plus_gleiche_Stufe", Art::Plus, 0.75L, -20000, 0.625L, -20000},
        Operationsfall{"plus_Uebertrag", Art::Plus, Fast1, -20000, Fast1, -20000},
        Operationsfall{"plus_Abstand_3", Art::Plus, Krumm, -50000, Krumm, -50003},
        Operationsfall{"plus_Abstand_64_rundet", Art::Plus, Fast1, -50000, Krumm, -50064},
        Operationsfall{"plus_Abstand_65", Art::Plus, 0.5L, -50000, Fast1, -50065},
        Operationsfall{"plus_Abstand_66", Art::Plus, 0.5L, -50000, Fast1, -50066},
        Operationsfall{"plus_Abstand_67", Art::Plus, 0.5L, -50000, Fast1, -50067},
        Operationsfall{"minus_unter_die_halbe_Stufe_65", Art::Minus, 0.5L, -50000, Fast1, -50065},
        Operationsfall{"minus_unter_die_halbe_Stufe_66", Art::Minus, 0.5L, -50000, Fast1, -50066},
        Operationsfall{"minus_kleinerer_zuerst", Art::Minus, Krumm, -70000, 0.5L, -69990},
        Operationsfall{"minus_Ausloeschung", Art::Minus, Mitte, -100000, 0.5L, -100000},
        Operationsfall{"minus_gleich_null", Art::Minus, Krumm, -100000, Krumm, -100000},
        Operationsfall{"plus_null", Art::Plus, Krumm, -300000, 0, 0},
        Operationsfall{"plus_Vorzeichen_gemischt", Art::Plus, -Krumm, 5, 0.9L, 4},
        Operationsfall{"plus_tief_unten", Art::Plus, Krumm, Tief, -0.6L, Tief - 1},
        Operationsfall{"plus_hoch_oben", Art::Plus, Krumm, 1'000'000'000, 0.6L, 999'999'990},
        Operationsfall{"mal_jenseits_extended", Art::Mal, Krumm, -10000, Fast1, -10000},
        Operationsfall{"mal_gemischt", Art::Mal, -0.9L, -300000, 0.55L, 250000},
        Operationsfall{"mal_tief_unten", Art::Mal, Krumm, -500'000'000, Krumm, -500'000'000},
        Operationsfall{"mal_hoch_oben", Art::Mal, Fast1, 500'000'000, Fast1, 500'000'000},
        Operationsfall{"mal_null", Art::Mal, 0, 0, Krumm, -30000},
        Operationsfall{"durch_jenseits_extended", Art::Durch, Krumm, -10000, Fast1, 10000},
        Operationsfall{"durch_groesserer_Signifikand", Art::Durch, Fast1, -300000, 0.5L, 4},
        Operationsfall{"durch_kleinerer_Signifikand", Art::Durch, Mitte, 7, -Krumm, -900000},
        Operationsfall{"durch_tief_unten", Art::Durch, Krumm, Tief, Fast1, 12},
        Operationsfall{"durch_null_im_Zaehler", Art::Durch, 0, 0, Krumm, -30000},
        Operationsfall{"wurzel_gerade", Art::Wurzel, Krumm, -40000, 0, 0},
        Operationsfall{"wurzel_ungerade", Art::Wurzel, Krumm, -40001, 0, 0},
        Operationsfall{"wurzel_ungerade_positiv", Art::Wurzel, Fast1, 33333, 0, 0},
        Operationsfall{"wurzel_tief_unten", Art::Wurzel, Mitte, Tief - 1, 0, 0},
        Operationsfall{"wurzel_null", Art::Wurzel, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<Operationsfall>& info) {
        return std::string(info.param.name);
    });

// Two operands in significand and exponent form, ordered by MPFR and by Weitzahl.
struct Vergleichsfall {
    const char* name;
    long double am;
    std::int64_t ae;
    long double bm;
    std::int64_t be;
};

void PrintTo(const Vergleichsfall& f, std::ostream* os) { *os << f.name; }

class Vergleich : public testing::TestWithParam<Vergleichsfall> { };

TEST_P(Vergleich, OrdersAsMpfr)
{
    const Vergleichsfall& f = GetParam();
    const Weitzahl a = Weitzahl::AusTeilen(f.am, f.ae);
    const Weitzahl b = Weitzahl::AusTeilen(f.bm, f.be);
    Mpfr ma;
    Mpfr mb;
    Setze(ma.Roh(), a);
    Setze(mb.Roh(), b);
    // mpfr_cmp on the exact values is the reference. Each of <, >, == and <= must agree with its
    // sign.
    const int soll = mpfr_cmp(ma.Roh(), mb.Roh());
    EXPECT_EQ(a < b, soll < 0);
    EXPECT_EQ(a > b, soll > 0);
    EXPECT_EQ(a == b, soll == 0);
    EXPECT_EQ(a <= b, soll <= 0);
    // Absolute values of a number and its negation are equal, on both sides of zero.
    EXPECT_TRUE(fabs(a) == fabs(-a));
}

// The cases include operands at the ends of the exponent range, Kleinster and Groesster. There,
// the comparisons must still agree with MPFR.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Vergleich,
    testing::Values(Vergleichsfall{"Stufe_entscheidet", Fast1, -20001, 0.5L, -20000},
                    Vergleichsfall{"Signifikand_entscheidet", 0.6L, -20000, 0.7L, -20000},
                    Vergleichsfall{"gleich", Krumm, -20000, Krumm, -20000},
                    Vergleichsfall{"negativ_Stufe_umgekehrt", -0.5L, -20000, -Fast1, -20001},
                    Vergleichsfall{"negativ_Signifikand", -0.7L, 5, -0.6L, 5},
                    Vergleichsfall{"Vorzeichen", -Krumm, -30000, 0.5L, -90000},
                    Vergleichsfall{"null_und_klein", 0, 0, 0.5L, Weitzahl::Kleinster},
                    Vergleichsfall{"null_und_negativ", -0.5L, Weitzahl::Kleinster, 0, 0},
                    Vergleichsfall{"Enden", 0.5L, Weitzahl::Kleinster, Fast1, Weitzahl::Groesster}),
    [](const testing::TestParamInfo<Vergleichsfall>& info) {
        return std::string(info.param.name);
    });

TEST(Weitzahl, ExtendedNumbersConvertExactlyAndBack)
{
    // The inputs run from the smallest normal extended value, 2^-16382, and the smallest
    // subnormal, 2^-16445, to 1.5 * 2^16383 near the top. All must go in and back out unchanged.
    for (const long double x : {1.0L, -3.25L, 0x1p-16382L, 0x1p-16445L, 0x1.8p16383L, 0.0L}) {
        const Weitzahl w(x);
        EXPECT_EQ(w.Langdouble(), x);
        Mpfr m;
        mpfr_set_ld(m.Roh(), x, MPFR_RNDN);
        EXPECT_TRUE(Gleich(w, m.Roh())) << x;
    }
    // Beyond the extended range: zero and infinity.
    EXPECT_EQ(Weitzahl::AusTeilen(0.5L, -20000).Langdouble(), 0);
    EXPECT_EQ(Weitzahl::AusTeilen(0.5L, 20000).Langdouble(),
              std::numeric_limits<long double>::infinity());
}

TEST(Weitzahl, FromMpfrRoundsAsMpfrAtSixtyFourBits)
{
    // 1/3 2^e at 200 bits, for e far beyond the extended range and near the
    // ends of the range.
    for (const long e : {-16500L, -1'000'000L, 1'000'000L, -1'073'741'000L, 1'073'741'000L}) {
        // 1/3 at 200 bits, scaled by 2^e. The scaling changes only the exponent, so the value
        // stays exact.
        Mpfr genau(200);
        mpfr_set_ui(genau.Roh(), 1, MPFR_RNDN);
        mpfr_div_ui(genau.Roh(), genau.Roh(), 3, MPFR_RNDN);
        mpfr_mul_2si(genau.Roh(), genau.Roh(), e, MPFR_RNDN);
        // Since 1/3 is not representable at 64 bits, RNDU and RNDD give neighbours one unit apart.
        // AusMpfr must therefore follow the rounding direction it is given, not always round to
        // nearest.
        for (const mpfr_rnd_t rnd : {MPFR_RNDN, MPFR_RNDU, MPFR_RNDD}) {
            Mpfr soll;
            // Setting the 64-bit soll from the 200-bit value is MPFR's own rounding in that
            // direction.
            mpfr_set(soll.Roh(), genau.Roh(), rnd);
            EXPECT_TRUE(Gleich(Weitzahl::AusMpfr(genau.Roh(), rnd), soll.Roh())) << e;
        }
    }
}

TEST(Weitzahl, EndsOfTheRangeFlushOrSaturateAndNeverWrap)
{
    const Weitzahl kleinste = Weitzahl::Kleinste();
    Mpfr m;
    Setze(m.Roh(), kleinste);
    // MPFR writes a value as m * 2^exp with 1/2 <= m < 1, the same form as a Weitzahl. The
    // smallest positive value is therefore 2^(Kleinster - 1), with significand 1/2 at exponent
    // Kleinster.
    EXPECT_EQ(mpfr_get_exp(m.Roh()), Weitzahl::Kleinster);
    EXPECT_EQ(mpfr_cmp_ui_2exp(m.Roh(), 1, Weitzahl::Kleinster - 1), 0);
    EXPECT_GT(kleinste, Weitzahl(0));
    // Below the smallest positive value: zero, of either sign.
    EXPECT_EQ(kleinste * Weitzahl(0.5L), Weitzahl(0));
    EXPECT_EQ(-kleinste * Weitzahl(0.75L), Weitzahl(0));
    EXPECT_EQ(Weitzahl::AusTeilen(0.5L, Weitzahl::Kleinster - 1), Weitzahl(0));
    EXPECT_EQ(kleinste * kleinste, Weitzahl(0));
    // At it: exact.
    EXPECT_EQ(kleinste + kleinste, Weitzahl::AusTeilen(0.5L, Weitzahl::Kleinster + 1));
    EXPECT_EQ(kleinste * Weitzahl(1.5L), Weitzahl::AusTeilen(0.75L, Weitzahl::Kleinster));
    // Here the exact difference is one step below the range and flushes to zero, instead of
    // wrapping to a huge exponent.
    EXPECT_EQ(kleinste * Weitzahl(1.5L) - kleinste, Weitzahl(0)); // 2^(Kleinster - 2)
    // Above the largest: infinite, and it stays so.
    const Weitzahl groesste = Weitzahl::AusTeilen(Fast1, Weitzahl::Groesster);
    // Twice the largest value overflows to infinity, which still orders above every finite value.
    const Weitzahl unendlich = groesste + groesste;
    EXPECT_TRUE(std::isinf(unendlich.Signifikand()));
    EXPECT_GT(unendlich, groesste);
    EXPECT_TRUE(std::isinf((groesste * groesste).Signifikand()));
    EXPECT_TRUE(std::isinf((unendlich * Weitzahl(0.25L)).Signifikand()));
    EXPECT_TRUE(std::isinf((-groesste * Weitzahl(2)).Signifikand()));
    // A negative overflow gives minus infinity, below -groesste.
    EXPECT_LT(-groesste * Weitzahl(2), -groesste);
    EXPECT_EQ(unendlich + Weitzahl::AusTeilen(0.5L, Weitzahl::Groesster), unendlich);
    // As the x87: inf - inf is no number, and compares to nothing.
    const Weitzahl nan = unendlich - unendlich;
    EXPECT_FALSE(nan < Weitzahl(1));
    EXPECT_FALSE(nan > Weitzahl(1));
    EXPECT_FALSE(nan == nan);
    // The square root of infinity stays infinite.
    EXPECT_TRUE(std::isinf(sqrt(unendlich).Signifikand()));
}

// The orbit of C = 10^-5000 (1 + i / 10): every value near -C, far below
// the extended range, each the MPFR step rounded to 64 bits.
TEST(Weitreferenz, KeepsValuesBelowTheExtendedRange)
{
    // 10^-5000 is about 2^-16610, and 17000 bits hold it with room to spare below.
    const long bits = 17000;
    const fraktal::Tiefzahl cRe = fraktal::Tiefzahl::AusText("1e-5000", ".", bits);
    const fraktal::Tiefzahl cIm = fraktal::Tiefzahl::AusText("1e-5001", ".", bits);
    // The call asks for six steps of degree 2 at 17000 bits, so the orbit is checked at x[1]
    // through x[6].
    const fraktal::tief::Referenzbahn<Weitzahl> bahn =
        fraktal::tief::BerechneReferenz<Weitzahl>(cRe, cIm, 2, 6, {}, bits);
    ASSERT_EQ(bahn.Laenge(), 6U);
    Mpfr x(bits);
    Mpfr y(bits);
    Mpfr t(bits);
    Mpfr u(bits);
    Mpfr soll;
    // The MPFR orbit starts from zero, as the reference does.
    mpfr_set_zero(x.Roh(), 1);
    mpfr_set_zero(y.Roh(), 1);
    for (std::size_t n = 1; n <= 6; ++n) {
        // (x + iy)^2 - c
        mpfr_sqr(t.Roh(), x.Roh(), MPFR_RNDN);
        mpfr_sqr(u.Roh(), y.Roh(), MPFR_RNDN);
        mpfr_sub(t.Roh(), t.Roh(), u.Roh(), MPFR_RNDN);
        mpfr_mul(u.Roh(), x.Roh(), y.Roh(), MPFR_RNDN);
        mpfr_mul_2ui(y.Roh(), u.Roh(), 1, MPFR_RNDN);
        mpfr_sub(x.Roh(), t.Roh(), cRe.Roh(), MPFR_RNDN);
        mpfr_sub(y.Roh(), y.Roh(), cIm.Roh(), MPFR_RNDN);
        // Rounding the exact step into 64 bits gives the value each stored Weitzahl must equal.
        // The MPFR orbit itself goes on unrounded.
        mpfr_set(soll.Roh(), x.Roh(), MPFR_RNDN);
        EXPECT_TRUE(Gleich(bahn.x[n], soll.Roh())) << n;
        mpfr_set(soll.Roh(), y.Roh(), MPFR_RNDN);
        EXPECT_TRUE(Gleich(bahn.y[n], soll.Roh())) << n;
        // Near -C the exponent is about -16610, far below the smallest extended subnormal,
        // 2^-16445. These values would be zero in long double.
        EXPECT_LT(bahn.x[n].Exponent(), -16600);
    }
    // eta, 8 D 2^-P (B^D + |C| + 1) rounded up, lies near 2^-16995.
    EXPECT_GT(bahn.eta, Weitzahl::AusTeilen(0.5L, -17000));
    EXPECT_LT(bahn.eta, Weitzahl::AusTeilen(0.5L, -16990));
}

} // namespace
