#pragma once
// The tables of cases that parameterised tests run over name each case; that
// name is the test's name:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::ValuesIn(CASES), CaseName);

#include <gtest/gtest.h>

#include <string>

inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };
