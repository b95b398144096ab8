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
  const kelvaro::Color colours[] = {{0, 0, 0},     {255, 51, 51},  {0, 200, 0},  {51, 51, 255},
                                    {255, 255, 0}, {255, 125, 0},  {153, 0, 153}, {0, 225, 225},
                                    {125, 125, 125}, {255, 255, 255}};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Module1::kolor(i), colours[i - 1]) << i;
}

TEST(ModelStateDeathTest, IndexPastTheEndStops) {
  Module1::reset();
  EXPECT_DEATH(Module1::pp(1, 401) = 1.0f, "outside 0..400");
  EXPECT_DEATH(Module1::fs(4, 1, 1) = 1.0f, "outside 0..3");
}
