#pragma once
// Fixture for tests of the game model: every unit starts from its start values.

#include "app/ResetModele.h"

#include <gtest/gtest.h>

class ModeleTest : public ::testing::Test {
protected:
    void SetUp() override { ResetModele(); }
    void TearDown() override { ResetModele(); }
};
