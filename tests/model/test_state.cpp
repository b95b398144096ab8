/*
 * Checks that Module1::reset gives the shared model state its program-start values: counts,
 * scales, stereo and window settings, strings and the ten-entry colour table. It also checks that
 * reset brings them back after a session has changed them, and that writing a table past its
 * bounds ends the process with a message naming the allowed range.
 */
#include <gtest/gtest.h>

#include "model/module1.h"

TEST(ModelState, StartValues) {
  Module1::reset();
  EXPECT_EQ(Module1::natom, 0);
  EXPECT_EQ(Module1::nsym, 0);
  EXPECT_EQ(Module1::latom, 0);
  EXPECT_EQ(Module1::nc, 0);
  EXPECT_FLOAT_EQ(Module1::scal2, 1.5382f);
  EXPECT_FLOAT_EQ(Module1::scal0, 0.85f);
  EXPECT_FLOAT_EQ(Module1::scal4, 1.0f);
  EXPECT_FLOAT_EQ(Module1::pf, 4.0f);
  EXPECT_FLOAT_EQ(Module1::scal3, 1.0f);
  EXPECT_FLOAT_EQ(Module1::stereorotation, 1.0f);
  EXPECT_EQ(Module1::stereo, 1);
  EXPECT_EQ(Module1::iw, 1);
  EXPECT_EQ(Module1::CR, "\r");
  EXPECT_EQ(Module1::angstrom, "\xC3\x85 (100 pm)");
  // The table is indexed from 1, so colours[i - 1] is what kolor(i) must hold.
  const kelvaro::Color colours[] = {{0, 0, 0},       {255, 51, 51},  {0, 200, 0},   {51, 51, 255},
                                    {255, 255, 0},   {255, 125, 0},  {153, 0, 153}, {0, 225, 225},
                                    {125, 125, 125}, {255, 255, 255}};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Module1::kolor(i), colours[i - 1]) << i;
  EXPECT_EQ(Module1::appname, "Kelvaro.app");
  EXPECT_EQ(Module1::degree, "\xC2\xB0");
  EXPECT_FLOAT_EQ(Module1::scal1, 1.0f);
  EXPECT_EQ(Module1::view, 0);
  EXPECT_EQ(Module1::bonderrorflag, 0);
  EXPECT_EQ(Module1::autoscale, 0);  // not a start-up value: it keeps its creation value
  EXPECT_EQ(Module1::istereo, 0);
}

TEST(ModelState, ResetGivesTheProgramStartAgain) {
  // A session's worth of changes, then the start state once more: every count, table and flag.
  Module1::reset();
  Module1::natom = 3;
  Module1::chem(2) = "C2";
  Module1::pp(1, 2) = 0.5f;
  Module1::fs(1, 1, 1) = 1;
  Module1::a(1) = 7;
  Module1::refv(1, 1) = 0.2f;
  Module1::kind(1) = 34;
  Module1::scal2 = 3;
  Module1::stereo = 2;
  Module1::kolor(2) = {1, 2, 3};
  Module1::graphopen = true;
  Module1::Vectoropen = true;
  Module1::quest = "Graph";
  Module1::ar(1) = 155501;
  Module1::PrinterSettings = "A4";
  Module1::reset();
  EXPECT_EQ(Module1::natom, 0);
  EXPECT_EQ(Module1::chem(2), "");
  EXPECT_EQ(Module1::pp(1, 2), 0);
  EXPECT_EQ(Module1::fs(1, 1, 1), 0);
  EXPECT_EQ(Module1::a(1), 0);
  EXPECT_EQ(Module1::refv(1, 1), 0);
  EXPECT_EQ(Module1::kind(1), 0);
  EXPECT_FLOAT_EQ(Module1::scal2, 1.5382f);
  EXPECT_EQ(Module1::stereo, 1);
  EXPECT_EQ(Module1::kolor(2), (kelvaro::Color{255, 51, 51}));
  EXPECT_FALSE(Module1::graphopen);
  EXPECT_FALSE(Module1::Vectoropen);
  EXPECT_EQ(Module1::quest, "");
  EXPECT_EQ(Module1::ar(1), 0);
  EXPECT_EQ(Module1::PrinterSettings, "");
}

// EXPECT_DEATH runs each write in a child process and matches its message, which names the valid
// range: 0..400 for pp's second index and 0..3 for fs's first.
TEST(ModelStateDeathTest, IndexPastTheEndStops) {
  Module1::reset();
  EXPECT_DEATH(Module1::pp(1, 401) = 1.0f, "outside 0..400");
  EXPECT_DEATH(Module1::fs(4, 1, 1) = 1.0f, "outside 0..3");
}
