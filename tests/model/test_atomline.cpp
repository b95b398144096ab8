/*
 * Tests for positional, which reads one atom line into the next atom slot and returns that atom's
 * display row. It reads a comma form, a blank or tab form and a CIF row. positional also keeps the
 * run fields ar(1) to ar(4) and ar5, and can report a refusal through an optional flag.
 * atomLineProblem is checked alongside it: it returns an empty string for a line that reads as an
 * atom. The fixture resets the model before each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/atomline.h"
#include "model/module1.h"

namespace M = Module1;

namespace {

// Every test starts from the start-up model, so atom 1 is the slot the first positional call
// fills.
class AtomLine : public ::testing::Test {
 protected:
  void SetUp() override { M::reset(); }
};

}  // namespace

TEST_F(AtomLine, ReadsBothFormsIntoTheNextAtom) {
  // A null row means the case checks only the stored values, not the display row.
  struct {
    const char* line;
    const char* name;
    float x, y, z;
    const char* other;
    const char* row;  // the display row of atom 1 on a fresh model
  } cases[] = {
      {"    C1,  0.12500,  0.25000, -0.37500", "C1", 0.125f, 0.25f, -0.375f, "",
       "  1)     C1  0.12500  0.25000 -0.37500   aniso "},
      {"Na1, 0, 0, 0", "Na1", 0, 0, 0, "", "  1)    Na1  0.00000  0.00000  0.00000   aniso "},
      {"Na1,.5,.5,.5", "Na1", 0.5f, 0.5f, 0.5f, "", nullptr},
      {"H1, 0.1, 0.2, 0.3, calc", "H1", 0.1f, 0.2f, 0.3f, " calc",
       "  1)     H1  0.10000  0.20000  0.30000   aniso  calc"},
      {"O1, 0.1, 0.2, 0.3, 0.05", "O1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"O1, 0.1, 0.2, 0.3, 0.05, riding", "O1", 0.1f, 0.2f, 0.3f, " riding", nullptr},
      {"O1, 0.1(2), 0.2, 0.3", "O1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"O1, 0.1, 0.2", "O1", 0.1f, 0.2f, 0, "", nullptr},  // missing z reads 0
      {"Carbon12, 1.5, -2, 0.25", "Carbon12", 1.5f, -2, 0.25f, "",
       "  1) rbon12  1.50000 -2.00000  0.25000   aniso "},
      {"C1\t0.1\t0.2\t0.3", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"C1 0.1 0.2 0.3", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
      // White space around a name is trimmed in every form, a vertical tab or form feed too.
      {"C1\v 0.1 0.2 0.3", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"\fC1\f\t0.1\t0.2\t0.3", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"C1\v, 0.1, 0.2, 0.3", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"C1\v C 0.1 0.2 0.3 0.02", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"C1 C 0.12(3) 0.56(4) 0.91(5) 0.034(6) Uani 1 1 d . . .", "C1", 0.12f, 0.56f, 0.91f, "",
       "  1)     C1  0.12000  0.56000  0.91000  0.0340 "},
      {"C2 C -0.012(3) 1.04(4) 0.25 0.02 Uiso 1 1 calc R . .", "C2", -0.012f, 1.04f, 0.25f, "calc",
       "  1)     C2 -0.01200  1.04000  0.25000  0.0200 calc"},
      {"O3 O 0.1 0.2 0.3 0.02 Uani 0.5 1 d . . .", "O3", 0.1f, 0.2f, 0.3f, "0.5 atom ", nullptr},
      {"H5 H 0.1 0.2 0.3 0.02 Uiso 0.5 1 CALC R", "H5", 0.1f, 0.2f, 0.3f, "0.5 atom calc", nullptr},
      // Aligned columns read like single blanks; an occupancy of '.' is the default of one.
      {"C1   C   0.1   0.2   0.3   0.02   Uani   .   1", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"  C1\t 0.1  0.2\t0.3", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
      {"C1,0.1 0.2 0.3", "C1", 0.1f, 0.2f, 0.3f, "", nullptr},
  };
  // positional appends to the next atom, so each case resets first; without the reset the second
  // case would land in atom 2 and fail the natom check.
  for (const auto& k : cases) {
    M::reset();
    const std::string row = M::positional(k.line);
    ASSERT_EQ(M::natom, 1) << k.line;
    EXPECT_EQ(M::chem(1), k.name) << k.line;
    EXPECT_FLOAT_EQ(M::pp(1, 1), k.x) << k.line;
    EXPECT_FLOAT_EQ(M::pp(2, 1), k.y) << k.line;
    EXPECT_FLOAT_EQ(M::pp(3, 1), k.z) << k.line;
    EXPECT_EQ(M::other(1), k.other) << k.line;
    // Every form, CIF rows included, leaves a fresh atom with the style code 12.
    EXPECT_EQ(M::kind(1), 12) << k.line;
    // The display row cuts a long name to six characters, so Carbon12 shows as "rbon12".
    if (k.row) {
      EXPECT_EQ(row, k.row) << k.line;
    }
  }
}

// Lines that read as an atom have no problem; a type symbol is whatever does not begin as a
// number does, so charged ions and unknown types stay CIF rows.
TEST_F(AtomLine, ReadableLinesHaveNoProblem) {
  // The last but one is a comma form whose name holds a blank and whose comment a comma.
  const char* lines[] = {"    C1,  0.12500,  0.25000, -0.37500",
                         "Na1,.5,.5,.5",
                         "O1, 0.1, 0.2, 0.3, 0.05, riding",
                         "O1, 1/4, -3/4, +1/2",
                         "C1 0.1 0.2 0.3",
                         "C1\t0.1\t0.2\t0.3",
                         "C1,0.1 0.2 0.3",
                         "C1 C 0.12(3) 0.56(4) 0.91(5) 0.034(6) Uani 1 1 d . . .",
                         "Fe1 Fe3+ 0.1 0.2 0.3 0.02 Uani 1",
                         "X1 ? 0.1 0.2 0.3 ? Uiso . 1",
                         "C1 C 0.1 0.2 0.3",
                         "C 1, 0.1, 0.2, 0.3, , near 0,5",
                         "C1"};
  // An empty string is the answer for a readable line, even for a bare name like "C1" that
  // positional adds no atom for.
  for (const char* line : lines) EXPECT_EQ(M::atomLineProblem(line), "") << line;
  // The type field "Fe3+" does not begin as a number, so the row stays a CIF row and its fifth
  // number, 0.02, becomes tp(1,1).
  M::positional("Fe1 Fe3+ 0.1 0.2 0.3 0.02 Uani 1");
  EXPECT_FLOAT_EQ(M::pp(1, 1), 0.1f);
  EXPECT_FLOAT_EQ(M::tp(1, 1), 0.02f);
  // This second call fills atom 2. Fractions such as 1/4 are compared exactly, since 0.25, 0.75
  // and 0.5 are exact in a float.
  M::positional("O1, 1/4, -3/4, +1/2");
  EXPECT_EQ(M::pp(1, 2), 0.25f);
  EXPECT_EQ(M::pp(2, 2), -0.75f);
  EXPECT_EQ(M::pp(3, 2), 0.5f);
}

TEST_F(AtomLine, CifRowSetsIsotropicU) {
  // The CIF row sets tp(7,1) to 6, and the display row then shows the U value where a comma line
  // shows "aniso".
  M::positional("C1 C 0.12(3) 0.56(4) 0.91(5) 0.034(6) Uani 1 1 d . . .");
  EXPECT_FLOAT_EQ(M::tp(1, 1), 0.034f);
  EXPECT_EQ(M::tp(7, 1), 6);
}

TEST_F(AtomLine, CommaFormKeepsThermalParametersAndStyle) {
  // These values are preset on the slot that the comma line fills. With tp(7,1) at 6, the row
  // shows 0.0100 from tp(1,1).
  M::tp(1, 1) = 0.01f;
  M::tp(7, 1) = 6;
  M::tp(4, 1) = 0.003f;
  M::kind(1) = 34;
  EXPECT_EQ(M::positional("C1, 0.1, 0.2, 0.3"), "  1)     C1  0.10000  0.20000  0.30000  0.0100 ");
  EXPECT_FLOAT_EQ(M::tp(1, 1), 0.01f);
  EXPECT_FLOAT_EQ(M::tp(4, 1), 0.003f);
  EXPECT_EQ(M::kind(1), 34);
}

TEST_F(AtomLine, LineWithoutSeparatorAddsNothing) {
  M::positional("C1, 0.1, 0.2, 0.3");
  M::ar5 = 3.5f;
  // A name with no separator returns " " and adds nothing. ar(2) keeps the code of atom 1, and ar5
  // keeps the value set just before.
  EXPECT_EQ(M::positional("C2"), " ");
  EXPECT_EQ(M::natom, 1);
  EXPECT_EQ(M::ar(2), 155501);
  EXPECT_EQ(M::ar5, 3.5f);
}

TEST_F(AtomLine, RunsCoverTheWholeList) {
  // After three atoms, ar(1) and ar(2) hold the codes of the first and last atom (155501, 355501),
  // ar(3) and ar(4) their numbers, and ar5 is 2.
  for (const char* line : {"C1, 0.1, 0.2, 0.3", "C2, 0.2, 0.2, 0.3", "C3, 0.3, 0.2, 0.3"})
    M::positional(line);
  EXPECT_EQ(M::natom, 3);
  EXPECT_EQ(M::ar(1), 155501);
  EXPECT_EQ(M::ar(2), 355501);
  EXPECT_EQ(M::ar(3), 1);
  EXPECT_EQ(M::ar(4), 3);
  EXPECT_EQ(M::ar5, 2.0f);
}

TEST_F(AtomLine, FourHundredAndFirstAtomIsRefused) {
  // The list holds 400 atoms; every one of these is accepted, and the flag stays false.
  for (int n = 1; n <= 400; ++n) {
    bool refused = false;
    M::positional("C" + std::to_string(n) + ", 0.1, 0.2, 0.3", &refused);
    ASSERT_FALSE(refused) << n;
  }
  EXPECT_EQ(M::natom, 400);
  bool refused = false;
  // The 401st line returns " " with the flag set and changes nothing: atom 400 keeps its name, and
  // ar(2) keeps its code 40055501.
  EXPECT_EQ(M::positional("X401, 0.9, 0.9, 0.9", &refused), " ");
  EXPECT_TRUE(refused);
  EXPECT_EQ(M::natom, 400);
  EXPECT_EQ(M::chem(400), "C400");
  EXPECT_EQ(M::ar(2), 40055501);
  // A line that would add nothing anyway is not a refusal.
  refused = false;
  M::positional("X401", &refused);
  EXPECT_FALSE(refused);
  // Without a flag the caller still gets " " and a consistent model.
  EXPECT_EQ(M::positional("X401, 0.9, 0.9, 0.9"), " ");
  EXPECT_EQ(M::natom, 400);
}

TEST_F(AtomLine, OddLinesGiveFiniteValues) {
  // Each line still adds one atom with finite coordinates. 1e400 does not become infinity, and
  // words where numbers belong read as finite values.
  const char* lines[] = {" ",
                         ",",
                         ",,,,,,",
                         "\t\t",
                         "C1,1e400,-1e400,9",
                         "C1 C",
                         "C1 C 1 2",
                         "C1,,,,",
                         "C1, x, y, z",
                         "\xC3\x85"
                         "1, 0.1, 0.2, 0.3"};
  for (const char* line : lines) {
    // A reset per case, because each line adds an atom.
    M::reset();
    M::positional(line);
    ASSERT_EQ(M::natom, 1) << '"' << line << '"';
    for (int j = 1; j <= 3; ++j) EXPECT_TRUE(std::isfinite(M::pp(j, 1))) << '"' << line << '"';
    EXPECT_TRUE(std::isfinite(M::tp(1, 1)));
  }
}
