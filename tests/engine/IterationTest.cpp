#include "Iteration.h"

#include <gtest/gtest.h>

namespace fraktal {
namespace {

TEST(IterationSmoke, C21EscapesAfterThreeSteps)
{
    std::int32_t anzahl = 0;
    EXPECT_FALSE(Iteration(100, Funktionstyp::Grad2, anzahl, 2.1L, 0));
    EXPECT_EQ(anzahl, 3);
    EXPECT_FALSE(Iteration(100, Funktionstyp::Exponential, anzahl, 0, 0));
    EXPECT_EQ(anzahl, 3);
}

} // namespace
} // namespace fraktal
