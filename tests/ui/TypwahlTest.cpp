/*
 * Parameterized tests of WaehleTyp over the six type boxes, where each Typfall row gives the boxes
 * before, the expected type and the boxes after. The first test checks that the first checked box
 * in box order decides the type and that every other box is cleared, with no box checked falling
 * back to the degree-2 box. The second test feeds the expected boxes back in, so a choice survives
 * the next start unchanged.
 */
#include "Typwahl.h"
#include "pruef/Tabellen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>

namespace {

using Kaestchen = std::array<bool, Typkaestchen>;

// Box order: Grad2Box, Grad3Box, Grad4Box, Grad5Box, Grad6Box, ExpoBox.
constexpr bool X = true;
constexpr bool o = false;

struct Typfall {
    const char* name;
    Kaestchen vorher;
    std::int32_t typ;
    Kaestchen nachher;
};

// typ is the box's position plus one, from Grad2Box 1 to ExpoBox 6; e.g. {o, X, o, X, o, o} has
// Grad3Box first, so typ is 2 and Grad5Box is cleared.
const Typfall Typfaelle[] = {
    {"NoneCheckedDrawsDegree2", {o, o, o, o, o, o}, 1, {X, o, o, o, o, o}},
    {"Grad2Alone", {X, o, o, o, o, o}, 1, {X, o, o, o, o, o}},
    {"Grad3Alone", {o, X, o, o, o, o}, 2, {o, X, o, o, o, o}},
    {"Grad4Alone", {o, o, X, o, o, o}, 3, {o, o, X, o, o, o}},
    {"Grad5Alone", {o, o, o, X, o, o}, 4, {o, o, o, X, o, o}},
    {"Grad6Alone", {o, o, o, o, X, o}, 5, {o, o, o, o, X, o}},
    {"ExpoAlone", {o, o, o, o, o, X}, 6, {o, o, o, o, o, X}},
    {"Grad3AndGrad5KeepGrad3", {o, X, o, X, o, o}, 2, {o, X, o, o, o, o}},
    {"Grad2AndGrad3KeepGrad2", {X, X, o, o, o, o}, 1, {X, o, o, o, o, o}},
    {"Grad2AndExpoKeepGrad2", {X, o, o, o, o, X}, 1, {X, o, o, o, o, o}},
    {"Grad6AndExpoKeepGrad6", {o, o, o, o, X, X}, 5, {o, o, o, o, X, o}},
    {"AllCheckedKeepGrad2", {X, X, X, X, X, X}, 1, {X, o, o, o, o, o}},
    {"AllButGrad2KeepGrad3", {o, X, X, X, X, X}, 2, {o, X, o, o, o, o}},
};

// Lets a failing case print as its row name.
void PrintTo(const Typfall& f, std::ostream* aus) { *aus << f.name; }

class WaehleTypFall : public testing::TestWithParam<Typfall> { };

TEST_P(WaehleTypFall, GivesTheTypeOfTheFirstCheckedBoxAndClearsTheOthers)
{
    const Typfall& f = GetParam();
    const Typwahl wahl = WaehleTyp(f.vorher);
    EXPECT_EQ(wahl.typ, f.typ);
    EXPECT_EQ(wahl.angekreuzt, f.nachher);
}

// A second Start sees the boxes as the first left them.
TEST_P(WaehleTypFall, KeepsTheChoiceAtTheNextStart)
{
    const Typfall& f = GetParam();
    const Typwahl wahl = WaehleTyp(f.nachher);
    EXPECT_EQ(wahl.typ, f.typ);
    EXPECT_EQ(wahl.angekreuzt, f.nachher);
}

INSTANTIATE_TEST_SUITE_P(Kaestchen, WaehleTypFall, testing::ValuesIn(Typfaelle),
                         pruef::Zeilenname<Typfall>);

} // namespace
