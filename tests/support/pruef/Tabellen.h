#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace pruef {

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

// |ist - soll| <= toleranz in extended precision (EXPECT_NEAR would round
// both to double first).
testing::AssertionResult NaheBei(long double ist, long double soll, long double toleranz);

} // namespace pruef
