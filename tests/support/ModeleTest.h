#pragma once
// Fixture for tests of the program's model: every unit of the layers linked starts from its start
// values.

#include "ResetCouches.h"

#include <gtest/gtest.h>

class ModeleTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCouches(); }
    void TearDown() override { ResetCouches(); }
};
