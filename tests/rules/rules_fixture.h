// Test support for the rules: every case starts from the program's start state, whatever
// the cases before it in the same process did to the board, the computer's memory, the
// scripted numbers or the clock.
#pragma once
#include <gtest/gtest.h>

#include "computer.h"
#include "fleet.h"
#include "scripted_random.h"

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boardforget();
    computerforget();
    scripted::restart();
  }
};
