// The Thermal Parameters window's rows: how they are written from the model and read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cell.h"
#include "model/module1.h"
#include "model/thermal.h"
#include "model/thermalrows.h"
#include "test_selection_support.h"

namespace {

namespace M = Module1;

class ThermalRows : public selection_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    for (int i = 1; i <= 9; ++i) M::a(i) = i <= 3 ? 10.0f : i >= 7 ? 90.0f : 0.0f;
    M::unitcell();
    const char* names[] = {"C1", "O1", "Carbon12"};
    for (const char* name : names) M::chem(++M::natom) = name;
  }
};

TEST_F(ThermalRows, RowsAreWrittenWithFiveDecimalsAndTheWholeLongName) {
  const float values[7] = {0.0123456f, 0.02f, 0.03f, -0.004f, 0, 0.001f, 8};
  for (int j = 1; j <= 7; ++j) {
    M::tp(j, 1) = values[j - 1];
    M::tp(j, 3) = values[j - 1];
  }
  EXPECT_EQ(M::thermalRow(1),
            "    C1,  0.01235,  0.02000,  0.03000, -0.00400,  0.00000,  0.00100, 8\r");
  EXPECT_EQ(M::thermalRow(3).substr(0, 10), "Carbon12, ");
  M::therm();
  EXPECT_EQ(M::rmsRow(3).substr(0, 6), "rbon12");  // the radii list keeps six columns
}

TEST_F(ThermalRows, RowsSplitAtCommasOrElseAtBlanks) {
  struct Case {
    const char* row;
    float expected[7];
  };
  const Case cases[] = {
      {"C1, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 8", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 8}},
      {"C1 0.1 0.2 0.3 0.4 0.5 0.6 8", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 8}},
      {"C1\t0.1\t0.2\t0.3\t0.4\t0.5\t0.6\t4", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 4}},
      {"C1 0.1 0.2 0.3 0.4 0.5 0.6", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 9}},
      {"C1,0.1,0.2,0.3,0.4,0.5,0.6", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 9}},
      // a comma and a blank: the sixth value is not taken for the type as well
      {"C1, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 9}},
      {"c1 0.0234(5) 0.2 0.3 -0.4 0.5 0.6 9.0", {0.0234f, 0.2f, 0.3f, -0.4f, 0.5f, 0.6f, 9}},
      {"C1, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, ", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 9}},
  };
  for (const Case& c : cases) {
    for (int j = 1; j <= 7; ++j) M::tp(j, 1) = 7;
    EXPECT_TRUE(M::readThermalRows(std::string(c.row) + "\r", "9", true)) << c.row;
    for (int j = 1; j <= 7; ++j) EXPECT_FLOAT_EQ(M::tp(j, 1), c.expected[j - 1]) << c.row << j;
  }
}

TEST_F(ThermalRows, DefaultTypeIsAWholeNumber) {
  const std::pair<const char*, float> cases[] = {{"9.0", 9}, {"4", 4}, {" 8 ", 8}};
  for (const auto& [typed, type] : cases) {
    EXPECT_TRUE(M::readThermalRows("C1 0.1 0.2 0.3 0 0 0", typed, true)) << typed;
    EXPECT_EQ(M::tp(7, 1), type) << typed;
  }
}

TEST_F(ThermalRows, OrderIsSetFirstAndAnUnknownNameStopsTheReading) {
  M::tp(1, 2) = 0.5f;
  M::therm();
  const float radiusBefore = M::ev(1, 2);
  EXPECT_FALSE(
      M::readThermalRows("O1 0.01 0.01 0.01 0 0 0 8\rXx9 1 1 1 0 0 0 8\r"
                         "C1 0.02 0.02 0.02 0 0 0 8\r",
                         "9", false));
  EXPECT_EQ(M::aniso, "11 22 33 23 13 12 ");
  EXPECT_EQ(ui.messages, std::vector<std::string>{
                             "Atom name Xx9 does not match previous names. Please check values."});
  EXPECT_EQ(M::tp(1, 2), 0.01f);         // the row before it is stored
  EXPECT_EQ(M::tp(1, 1), 0.0f);          // the row after it is not
  EXPECT_EQ(M::ev(1, 2), radiusBefore);  // nor are the ellipsoids recomputed
}

TEST_F(ThermalRows, BlankLinesArePassedOverAndReadingStopsAfterOneRowPerAtom) {
  // Pasted rows often come in groups, or after a heading and a blank line.
  EXPECT_TRUE(M::readThermalRows(
      "\rC1 1 1 1 0 0 0 8\r\r \t \rO1 2 2 2 0 0 0 8\r\r\rCarbon12 3 3 3 0 0 0 8", "9", true));
  EXPECT_EQ(M::tp(1, 1), 1.0f);
  EXPECT_EQ(M::tp(1, 2), 2.0f);
  EXPECT_EQ(M::tp(1, 3), 3.0f);
  M::readThermalRows("C1 1 1 1 0 0 0 8\rC1 3 3 3 0 0 0 8\rC1 4 4 4 0 0 0 8\rO1 5 5 5 0 0 0 8\r",
                     "9", true);
  EXPECT_EQ(M::tp(1, 1), 4.0f);  // the later of two rows wins
  EXPECT_EQ(M::tp(1, 2), 2.0f);  // a fourth row with three atoms is not read
}

// A value that is no number, or a row without its six coefficients, would be read as 0: it is
// named, with its row, and nothing is stored.
TEST_F(ThermalRows, RowsThatAreNotNumbersAreRefusedNamingTheValue) {
  struct Case {
    const char* rows;
    bool firstOrder;
    const char* defaultType;
    const char* message;
  };
  const Case cases[] = {
      {"C1, 0.02, abc, 0.02, 0, 0, 0, 8", true, "9",
       "The thermal row 1, \"C1, 0.02, abc, 0.02, 0, 0, 0, 8\", cannot be read: its coefficient "
       "22, abc, is not a number."},
      {"O1 0.01 0.01 0.01 0 0 0 8\r\rC1 0.01 0.01 0.01 0x 0 0 8", false, "9",
       "The thermal row 3, \"C1 0.01 0.01 0.01 0x 0 0 8\", cannot be read: its coefficient 23, 0x, "
       "is not a number."},
      {"C1, 0,01, 0.01, 0.01, 0, 0, 0, 8", true, "9",
       "The thermal row 1, \"C1, 0,01, 0.01, 0.01, 0, 0, 0, 8\", cannot be read: it gives 8 values "
       "after the atom's name, more than six coefficients and a type."},
      {"C1, 0.01, 0.01, , 0, 0, 0", true, "9",
       "The thermal row 1, \"C1, 0.01, 0.01, , 0, 0, 0\", cannot be read: its coefficient 33, "
       "empty, is not a number."},
      {"C1, 0.02, 0.02, 0.02, 0, 0, 0, nine", true, "9",
       "The thermal row 1, \"C1, 0.02, 0.02, 0.02, 0, 0, 0, nine\", cannot be read: its type, "
       "nine, is not a number."},
      {"C1, 0.1, 0.2", true, "9",
       "The thermal row 1, \"C1, 0.1, 0.2\", cannot be read: it gives 2 of the six coefficients a "
       "row needs, after the atom's name."},
      {"C1", true, "9",
       "The thermal row 1, \"C1\", cannot be read: it gives 0 of the six coefficients a row needs, "
       "after the atom's name."},
      {"C1 0.1 0.2 0.3 0 0 0", true, "x",
       "The thermal row 1, \"C1 0.1 0.2 0.3 0 0 0\", cannot be read: it gives no type, and the "
       "default type, \"x\", is not a number."},
      {"C1 0.1 0.2 0.3 0 0 0", true, "",
       "The thermal row 1, \"C1 0.1 0.2 0.3 0 0 0\", cannot be read: it gives no type, and the "
       "default type, \"\", is not a number."},
      // A type outside 0 to 9, or a fraction of one, follows no convention.
      {"C1 0.02 0.03 0.04 0 0 0 12", true, "9",
       "The thermal row 1, \"C1 0.02 0.03 0.04 0 0 0 12\", cannot be read: its type, 12, is not a "
       "whole number from 0 to 9."},
      {"C1, 0.02, 0.03, 0.04, 0, 0, 0, -1", true, "9",
       "The thermal row 1, \"C1, 0.02, 0.03, 0.04, 0, 0, 0, -1\", cannot be read: its type, -1, is "
       "not a whole number from 0 to 9."},
      {"C1 0.02 0.03 0.04 0 0 0 3.7", true, "9",
       "The thermal row 1, \"C1 0.02 0.03 0.04 0 0 0 3.7\", cannot be read: its type, 3.7, is not "
       "a whole number from 0 to 9."},
      {"C1 0.1 0.2 0.3 0 0 0", true, "12",
       "The thermal row 1, \"C1 0.1 0.2 0.3 0 0 0\", cannot be read: it gives no type, and the "
       "default type, \"12\", is not a whole number from 0 to 9."},
      {"C1 0.1 0.2 0.3 0 0 0", true, "9.7",
       "The thermal row 1, \"C1 0.1 0.2 0.3 0 0 0\", cannot be read: it gives no type, and the "
       "default type, \"9.7\", is not a whole number from 0 to 9."},
  };
  for (const Case& c : cases) {
    for (std::int64_t n = 1; n <= M::natom; ++n)
      for (int j = 1; j <= 7; ++j) M::tp(j, n) = 7;
    ui.messages.clear();
    EXPECT_FALSE(M::readThermalRows(c.rows, c.defaultType, c.firstOrder)) << c.rows;
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    for (std::int64_t n = 1; n <= M::natom; ++n)
      for (int j = 1; j <= 7; ++j) EXPECT_EQ(M::tp(j, n), 7.0f) << c.rows;
    if (std::string(c.defaultType) == "9") {
      EXPECT_EQ(M::thermalRowsProblem(c.rows, c.firstOrder), c.message);
    }
  }
}

// Two atoms of one name each take their own row, in the order of the atoms, as Interpret carries
// values by name; the window's own rows read back to the atoms they came from, and a row beyond
// the atoms of its name goes to the last of them (the later row wins).
TEST_F(ThermalRows, RowsOfOneNameGoToTheAtomsOfThatNameInOrder) {
  M::chem(2) = "C1";  // C1, C1, Carbon12
  M::tp(1, 3) = 0.03f;
  struct Case {
    std::string rows;     // empty: the rows the window shows for the values read before
    float first, second;  // the first value of the two C1
  };
  const Case cases[] = {
      {"C1 0.01 0.01 0.01 0 0 0 8\rc1 0.02 0.02 0.02 0 0 0 8\rCarbon12 0.03 0.03 0.03 0 0 0 8",
       0.01f, 0.02f},
      {"", 0.01f, 0.02f},
      {"C1 0.04 0.04 0.04 0 0 0 8\rC1 0.05 0.05 0.05 0 0 0 8\rC1 0.06 0.06 0.06 0 0 0 8", 0.04f,
       0.06f},
  };
  for (const Case& c : cases) {
    const std::string rows = c.rows.empty() ? M::thermalText() : c.rows;
    ASSERT_TRUE(M::readThermalRows(rows, "9", true)) << rows;
    EXPECT_FLOAT_EQ(M::tp(1, 1), c.first) << rows;
    EXPECT_FLOAT_EQ(M::tp(1, 2), c.second) << rows;
    EXPECT_FLOAT_EQ(M::tp(1, 3), 0.03f) << rows;
  }
  // An imported file's rows are given the same way.
  M::applyImportedRows("C1 0.07 0.07 0.07 0 0 0 8\rC1 0.08 0.08 0.08 0 0 0 8\r", true);
  EXPECT_FLOAT_EQ(M::tp(1, 1), 0.07f);
  EXPECT_FLOAT_EQ(M::tp(1, 2), 0.08f);
}

// The model's own rows, shown and read back unchanged, keep every digit; an edit is read.
TEST_F(ThermalRows, UnchangedRenderingStoresNothing) {
  const float beta[7] = {0.00123456f, 0.00234567f, 0.00345678f, 0.0001234f, 0, 0, 0};
  for (int j = 1; j <= 7; ++j) M::tp(j, 1) = beta[j - 1];
  M::tp(7, 2) = 6.6f;
  const std::string shown = M::thermalText();
  EXPECT_TRUE(M::readThermalRows(shown, "9", true, shown));
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(M::tp(j, 1), beta[j - 1]);
  EXPECT_EQ(M::tp(7, 2), 6.6f);

  std::string edited = shown;
  edited.replace(edited.find("0.00235"), 7, "0.00300");
  EXPECT_TRUE(M::readThermalRows(edited, "9", true, shown));
  EXPECT_EQ(M::tp(2, 1), 0.003f);
  EXPECT_EQ(M::tp(1, 1), 0.00123f);  // the row is read as shown
}

TEST_F(ThermalRows, LongNamesReadBackFromTheirOwnRows) {
  for (int j = 1; j <= 3; ++j) M::tp(j, 3) = 0.02f;
  M::tp(7, 3) = 8;
  const std::string rows = M::thermalText();
  EXPECT_TRUE(M::readThermalRows(rows, "9", true));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(M::tp(1, 3), 0.02f);
}

}  // namespace
