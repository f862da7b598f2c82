// Real points whose orbit provably stays in an invariant interval: exactly
// those up to the tip of the set's real segment, compared in exact
// rationals (a point 1e-60 or 1e-100000 beyond a tip is not one of them).

#include "fraktal/tief/Reellpunkt.h"
#include "pruef/Tieforakel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Reellfall {
    std::string name;
    int grad;
    std::string re;
    std::string im;
    bool gefangen; // the proof applies
};

void PrintTo(const Reellfall& f, std::ostream* os) { *os << f.name; }

class Reellpunkt : public testing::TestWithParam<Reellfall> { };

// A 1 x 1 picture: pixel (0, 1) is links + i unten.
TEST_P(Reellpunkt, TheProofAppliesUpToTheTipExactly)
{
    const Reellfall& f = GetParam();
    const fraktal::tief::Reellpruefung pruefung({f.re, "1", f.im, "1"}, 1, 1, f.grad);
    EXPECT_EQ(pruefung.ZeileReell(1) && pruefung.BleibtGefangen(0), f.gefangen);
}

const std::string kurz = "0." + std::string(59, '0') + "1"; // 1e-60

// SpitzeRe's texts are "0.<1150 digits>e<exponent>" of an irrational tip:
// cut to 1000 digits they lie just below it, and its first 50 digits
// raised by one unit of the last lie above it.
std::string Darunter(const std::string& t)
{
    const std::size_t e = t.find('e');
    return t.substr(0, 2 + 1000) + t.substr(e);
}

std::string Darueber(const std::string& t)
{
    const std::size_t e = t.find('e');
    std::string ziffern = t.substr(2, 50);
    for (std::size_t k = ziffern.size(); k-- > 0;) {
        if (ziffern[k] != '9') {
            ++ziffern[k];
            break;
        }
        ziffern[k] = '0';
    }
    return "0." + ziffern + t.substr(e);
}

std::vector<Reellfall> Faelle()
{
    std::vector<Reellfall> f{
        {"z2_spitze_genau", 2, "2", "0", true},
        {"z2_hinter_der_spitze", 2, "2." + std::string(59, '0') + "1", "0", false},
        {"z2_null", 2, "0", "0", true},
        {"z2_links_der_null", 2, "-" + kurz, "0", false},
        {"z2_nicht_reell", 2, "1", kurz, false},
        {"z2_nicht_reell_negativ", 2, "1", "-" + kurz, false},
        // At the deepest views drawn, 1e-100000 from the tip and the axis.
        {"z2_1e100000_hinter_der_spitze", 2, "2." + std::string(99999, '0') + "1", "0", false},
        {"z2_1e100000_vor_der_spitze", 2, "1." + std::string(100000, '9'), "0", true},
        {"z2_1e100000_nicht_reell", 2, "1", "0." + std::string(99999, '0') + "1", false},
    };
    for (int grad = 3; grad <= 6; ++grad) {
        const std::string t = pruef::tief::SpitzeRe(grad);
        const std::string g = std::to_string(grad);
        f.push_back({"z" + g + "_vor_der_spitze", grad, Darunter(t), "0", true});
        f.push_back({"z" + g + "_hinter_der_spitze", grad, Darueber(t), "0", false});
        f.push_back({"z" + g + "_gespiegelt_vor", grad, "-" + Darunter(t), "0", grad % 2 == 1});
        f.push_back({"z" + g + "_gespiegelt_hinter", grad, "-" + Darueber(t), "0", false});
    }
    return f;
}

INSTANTIATE_TEST_SUITE_P(Punkte, Reellpunkt, testing::ValuesIn(Faelle()),
                         [](const testing::TestParamInfo<Reellfall>& info) {
                             return info.param.name;
                         });

} // namespace
