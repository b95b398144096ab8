/*
 * Checks the text listings that the report functions build from the model's globals: the selected
 * atom codes, the atom table, the bond instructions and the whole inventory. Each helper of the
 * fixture runs one listing into a fresh RecordingList and returns its rows. A test therefore sets
 * globals such as latom, atomsid, kind or c and then compares exact strings, padding and number
 * masks included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/reports.h"
#include "files_test_support.h"
#include "model/atomline.h"
#include "model/cell.h"
#include "model/symmetry.h"

namespace {

using namespace files_test;
using Rows = std::vector<std::string>;

// Unit text that ends every length in a bond instruction row, straight after its number.
const std::string angstrom = "\xC3\x85 (100 pm)";

class Reports : public FilesTest {
 protected:
  // Each lister writes into its own RecordingList, so rows from an earlier call or from ui.list
  // never mix into what a helper returns.
  Rows selected() {
    RecordingList l;
    M::selectedAtomList(l);
    return l.rows;
  }
  Rows atoms() {
    RecordingList l;
    M::kindlist(l);
    return l.rows;
  }
  Rows bonds() {
    RecordingList l;
    M::bondlist(l);
    return l.rows;
  }
  // Selects n atoms whose codes start at first and go up by 100000 each. With the default 155501
  // the codes run 155501, 255501, 355501 and so on.
  void select(int n, std::int64_t first = 155501) {
    M::latom = n;
    for (int i = 1; i <= n; ++i) M::atomsid(i) = first + 100000 * (i - 1);
  }
};

// Each code is right-aligned in eight characters and a row holds eight codes. A row with more
// codes after it ends in ", ". With no atoms selected, only the heading is listed.
TEST_F(Reports, SelectedAtomsEightToARow) {
  EXPECT_EQ(selected(), Rows{"Selected atoms:"});
  M::latom = 3;
  M::atomsid(1) = 155501;
  M::atomsid(2) = 255501;
  M::atomsid(3) = 10055501;
  EXPECT_EQ(selected(), (Rows{"Selected atoms:", "  155501,   255501, 10055501"}));
  // A code of one digit still takes the full width of eight: six spaces, then 7.
  select(1, 7);
  EXPECT_EQ(selected(), (Rows{"Selected atoms:", "      7"}));
  const std::string eight =
      "  155501,   255501,   355501,   455501,   555501,   655501,   755501,   855501";
  select(8);
  EXPECT_EQ(selected(), (Rows{"Selected atoms:", eight}));
  // Nine codes: the first eight fill a row that ends in ", ", and the ninth starts a second row.
  select(9);
  EXPECT_EQ(selected(), (Rows{"Selected atoms:", eight + ", ", "  955501"}));
  select(16);
  const Rows sixteen = selected();
  ASSERT_EQ(sixteen.size(), 3u);
  EXPECT_EQ(sixteen[1], eight + ", ");
  // Sixteen codes fill exactly two rows. The last code, 1655501, has seven digits and so one
  // leading space.
  EXPECT_EQ(sixteen[2].substr(sixteen[2].size() - 8), " 1655501");
}

// kind(n) is listed as a colour and a style name. In the worked cases the colour is the code
// without its last digit, and the last digit chooses the style.
TEST_F(Reports, AtomsWithTheirColourAndStyle) {
  EXPECT_EQ(
      atoms(),
      (Rows{"Atoms:", "     name      x        y        z     color    type         comments"}));
  M::natom = 1;
  M::chem(1) = "C1";
  M::pp(1, 1) = 0.5f;
  M::pp(2, 1) = -0.25f;
  M::pp(3, 1) = 0;
  M::kind(1) = 112;
  M::other(1) = "ring";
  // Kind 112 gives colour 11 and style principal. The coordinates take five decimals, and the
  // comment follows the style.
  EXPECT_EQ(atoms()[2], "  1)     C1  0.50000 -0.25000  0.00000 color 11 principal    ring");

  struct Case {
    float code;
    const char* colour;
    const char* name;
  };
  // 12.9 lists as 12 would, so the fraction is dropped. A code below 10 lists an empty colour, and
  // -12 lists colour -1 with no style name. Style names are padded to twelve characters.
  const std::vector<Case> cases = {
      {14, "1", "hollow      "}, {194, "19", "hollow      "}, {12.9f, "1", "principal   "},
      {20, "2", "            "}, {31, "3", "shaded quad "},   {33, "3", "quadrant    "},
      {7, "", "            "},   {17, "1", "            "},   {-12, "-1", "            "},
  };
  M::other(1).clear();
  // A nine-character name shows only its last six characters in the name column.
  M::chem(1) = "Cl1234567";
  for (const Case& c : cases) {
    M::kind(1) = c.code;
    const std::string row = atoms()[2];
    EXPECT_EQ(row.substr(0, 12), "  1) 234567 ") << c.code;
    // From column 38 on come the colour, the padded style name and then the empty comment.
    EXPECT_EQ(row.substr(38), " color " + std::string(c.colour) + " " + c.name + " ") << c.code;
  }
}

TEST_F(Reports, BondInstructionsTwoRowsEach) {
  EXPECT_EQ(bonds(), Rows{"Bond instructions:"});
  // Nine fields per instruction: the first atom range, the second atom range, the upper and lower
  // distance, the bond radius, the line count and the colour.
  const float rows[3][9] = {{1, 12, 1, 12, 1.7f, 0.9f, 0.1f, 1, 4},
                            {2, 3, 4, 5, 2, 0.5f, 0.04f, 0, 14},
                            {13, 13, 1, 12, 1.2f, 0, 0.05f, 5, 3}};
  M::nc = 3;
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 9; ++k) M::c(n, k) = rows[n - 1][k - 1];
  const Rows list = bonds();
  ASSERT_EQ(list.size(), 7u);
  // The lower distance from field 6 is printed before the upper one from field 5, each without a
  // leading zero.
  EXPECT_EQ(list[1], "1) From atoms 1 to 12 thru 1 to 12 within .9 thru 1.7" + angstrom + ",");
  EXPECT_EQ(list[2], "   connected with .10" + angstrom + " radius bond of 1 lines of color 4.");
  EXPECT_EQ(list[3], "2) From atoms 2 to 3 thru 4 to 5 within .5 thru 2.0" + angstrom + ",");
  // A line count of 0 leaves its place in the row empty, between "of" and "lines".
  EXPECT_EQ(list[4], "   connected with .04" + angstrom + " radius bond of  lines of color 14.");
  EXPECT_EQ(list[5], "3) From atoms 13 to 13 thru 1 to 12 within .0 thru 1.2" + angstrom + ",");
  // Row r belongs to instruction (r + 1) / 2. A continuation row starts with three spaces, so the
  // digit is read from the row above; for r = 4 that is row 3, which begins with '2'.
  for (std::size_t r = 1; r < list.size(); ++r)  // the bond list window's row to instruction
    EXPECT_EQ(list[r].substr(0, 3) == "   " ? list[r - 1][0] : list[r][0],
              static_cast<char>('0' + (r + 1) / 2));
}

// unitcell() runs after the cell values are set and before the listing. The list must be cleared
// exactly once, so the "usage text" row placed there first is gone.
TEST_F(Reports, InventoryOfAStructure) {
  const float cell[] = {10.5f, 12.25f, 8, 0, 0, 0, 90, 101.5f, 90};
  for (int i = 1; i <= 9; ++i) M::a(i) = cell[i - 1];
  M::unitcell();
  const float frame[3][3] = {{0.1f, 0, 0.02084f}, {0, 0.08163265f, 0}, {0, 0, -0.1276f}};
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k) M::refv(i, k) = frame[i - 1][k - 1];
  M::orgn(1) = 0.5f;
  M::orgn(2) = 0.5f;
  M::orgn(3) = -0.25f;
  M::sgroup = "P 2/c";
  M::symmetry("x, y, z");
  M::symmetry("-x+1/2, y, -z+1/2");
  M::positional("C1, 0.5, -0.25, 0, ring");
  M::positional("O1, 0.1, 0.2, 0.3");
  M::positional("H1, 0.15, 0.25, 0.35, calc");
  M::kind(1) = 112;
  M::other(1) = "ring";
  ui.list.rows = {"usage text"};
  M::inventory();
  EXPECT_EQ(ui.list.clears, 1);
  EXPECT_EQ(ui.list.rows,
            (Rows{"Cell parameters:",
                  "10.5, 12.25, 8, 90, 101.5, 90",
                  "Origin for projection axis in crystal coordinates:  0.50000,   0.50000,   "
                  "-0.25000",
                  "Orthonormal reference vectors based on crystal axes:",
                  " x vector,    y vector,    z vector",
                  " 0.10000000,  0.00000000,  0.02084000",
                  " 0.00000000,  0.08163265,  0.00000000",
                  " 0.00000000,  0.00000000, -0.12760000",
                  "Symmetry matrices for space group P 2/c",
                  "      T1  R11 R12 R13     T2  R21 R22 R23     T3  R31 R32 R33",
                  " 1) .0000  1x  0y  0z   .0000  0x  1y  0z   .0000  0x  0y  1z   ",
                  " 2) .5000 -1x  0y  0z   .0000  0x  1y  0z   .5000  0x  0y -1z   ",
                  "Atoms:",
                  "     name      x        y        z     color    type         comments",
                  "  1)     C1  0.50000 -0.25000  0.00000 color 11 principal    ring",
                  "  2)     O1  0.10000  0.20000  0.30000 color 1 principal    ",
                  "  3)     H1  0.15000  0.25000  0.35000 color 1 principal     calc",
                  "Selected atoms:",
                  "Bond instructions:",
                  "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)",
                  "1.538, .850, 1.000, 4.0, 1.0, 1"}));
}

// Ten elements put element 10's row at index 19, because the rows before it run from the cell
// heading at index 0 to the column header at 9. Translation 1 prints as 1.0000, and element 1 pads
// its number to " 1) ".
TEST_F(Reports, InventoryNumberForms) {
  M::nsym = 10;
  M::ts(1, 10) = 1;
  M::fs(1, 1, 10) = -1;
  M::stereorotation = 2.5f;
  M::pf = 0.5f;
  M::scal3 = 1.5f;
  M::orgn(1) = -0.000001f;
  M::inventory();
  const Rows& rows = ui.list.rows;
  EXPECT_EQ(rows[19].substr(0, 14), "10) 1.0000 -1x");
  EXPECT_EQ(rows[10].substr(0, 4), " 1) ");
  EXPECT_EQ(rows.back(), "1.538, .850, 1.000, .5, 1.5, 2.5");
  // An origin of -0.000001 rounds to zero yet keeps its minus sign, in the ten characters from
  // column 51.
  EXPECT_EQ(rows[2].substr(51, 10), " -0.00000,");
}

}  // namespace
