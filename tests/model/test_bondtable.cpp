// The bond instruction table as the Bond List window and the editor change it, and the editor's
// conversions between an instruction and its fields.

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "model/bondtable.h"
#include "support/recording_ui.h"

namespace {

using namespace Module1;

// A model of twelve atoms, with the interface messages collected in ui so that tests can check
// what was said.
class BondTable : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    kelvaro::setUi(&ui);
    natom = 12;
  }
  // The interface is unset again so that no later test writes into this destroyed recorder.
  void TearDown() override { kelvaro::setUi(nullptr); }

  // Fills rows 1..count with instructions whose first column is the row number.
  static void table(Int count) {
    // nc is the count of instructions. All maxBondInstr rows are written, and rows past count are
    // zeroed. Each cell holds n*10+j, for example 31 in row 3, column 1, so a moved row shows
    // where it came from.
    nc = count;
    for (Int n = 1; n <= maxBondInstr; ++n)
      for (Int j = 1; j <= 9; ++j) c(n, j) = n <= count ? static_cast<float>(n * 10 + j) : 0;
  }
  static std::vector<float> row(Int n) {
    std::vector<float> r;
    for (Int j = 1; j <= 9; ++j) r.push_back(c(n, j));
    return r;
  }

  kelvaro::test::RecordingUi ui;
};

TEST_F(BondTable, RowsOfTheListingStandForInstructions) {
  // The listing gives each instruction two rows: rows 1 and 2 stand for instruction 1, rows 49 and
  // 50 for instruction 25, and 0 or a negative row for none.
  const Int expected[][2] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {49, 25}, {50, 25}};
  for (const auto& k : expected) EXPECT_EQ(instructionOfRow(k[0]), k[1]) << k[0];
}

TEST_F(BondTable, AddWritesTheDefaultAfterTheLastWithoutCountingIt) {
  table(3);
  // The defaults go to row nc+1, and nc stays 3 until a store counts the new row.
  EXPECT_EQ(prepareNewInstruction(), 4);
  EXPECT_EQ(nc, 3);
  EXPECT_EQ(row(4), (std::vector<float>{1, 12, 1, 12, 2.0f, 0.9f, 0.04f, 5, 1}));
  EXPECT_EQ(row(3)[0], 31);
  // Add again without storing: the same row, the defaults again.
  c(4, 5) = 7;
  // Adding again before storing rewrites the same row, so the 7 typed into column 5 goes back to
  // 2.0.
  EXPECT_EQ(prepareNewInstruction(), 4);
  EXPECT_EQ(c(4, 5), 2.0f);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BondTable, AddToAFullTableIsRefused) {
  table(maxBondInstr);
  const std::vector<float> last = row(25);
  // With 25 rows in use, the return is 0, one message is shown, and row 25 keeps its values.
  EXPECT_EQ(prepareNewInstruction(), 0);
  EXPECT_EQ(nc, 25);
  EXPECT_EQ(row(25), last);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msgTooManyBondInstr});
}

// Deleting shifts the later rows up without clearing the old last row. After deleting row 2 of 3,
// row 3 still reads 31. A row beyond nc or row 0 is refused.
TEST_F(BondTable, Delete) {
  struct {
    const char* what;
    Int count, n;
    bool done;
    std::vector<float> firstColumns;  // column 1 of rows 1..count after
  } cases[] = {
      {"the middle one moves the later up", 3, 2, true, {11, 31, 31}},
      {"the first", 3, 1, true, {21, 31, 31}},
      {"the last shifts nothing", 3, 3, true, {11, 21, 31}},
      {"the only one", 1, 1, true, {11}},
      {"a stale row beyond the table", 2, 3, false, {11, 21}},
      {"nothing selected", 2, 0, false, {11, 21}},
      {"an empty table", 0, 1, false, {}},
      {"the whole capacity", 25, 25, true, std::vector<float>{}},
  };
  for (const auto& k : cases) {
    table(k.count);
    EXPECT_EQ(deleteInstruction(k.n), k.done) << k.what;
    EXPECT_EQ(nc, k.done ? k.count - 1 : k.count) << k.what;
    // An empty expectation skips the column check, as for the full table of 25.
    if (k.firstColumns.empty()) continue;
    for (Int n = 1; n <= k.count; ++n)
      EXPECT_EQ(c(n, 1), k.firstColumns[static_cast<std::size_t>(n - 1)]) << k.what << " row " << n;
  }
  table(3);
  deleteInstruction(2);
  // After deleting row 2 of 3, row 2 matches row 3 in all nine columns.
  EXPECT_EQ(row(2), row(3));  // every column moved, not only the first
}

// With one instruction, Modify opens it whatever row is chosen. Otherwise the row maps as
// instructionOfRow does, and 0 is given for none, for the header, or for a row past nc: row 7 of a
// 3-row table maps to 4, which is past nc, so 0.
TEST_F(BondTable, WhichInstructionModifyOpens) {
  struct {
    Int count, row, n;
  } cases[] = {
      {1, -1, 1}, {1, 0, 1},  {1, 2, 1},  // the only instruction, whatever is selected
      {3, 3, 2},  {3, 4, 2},  {3, 6, 3}, {3, -1, 0}, {3, 0, 0},  // nothing, or the header
      {3, 7, 0},                                                 // a stale row beyond the table
      {0, 1, 0},  {0, -1, 0},
  };
  for (const auto& k : cases) {
    table(k.count);
    EXPECT_EQ(instructionToModify(k.row), k.n) << k.count << " instructions, row " << k.row;
  }
}

// Column 9 holds the colour. The value 14 shows as button 4 with solid set, that is 10 is added
// for solid.
TEST_F(BondTable, FieldsShowTheInstruction) {
  // Six blanks before a short number, eight characters for a long one.
  const float values[9] = {1, 12, 123, 1234567, 2, 0.9f, 0.04f, 5, 14};
  for (Int j = 1; j <= 9; ++j) c(2, j) = values[j - 1];
  const BondFields f = showInstruction(2);
  const std::array<std::string, 8> text = {"      1", "      12", "     123", " 1234567",
                                           "2",       "0.9",      "0.04",     "5"};
  EXPECT_EQ(f.text, text);
  EXPECT_EQ(f.colour, 4);
  EXPECT_TRUE(f.solid);
}

// A value of 10 has no button and shows as button 1, not solid, so storing writes 1. The value 20
// shows as 1 solid and comes back as 11. The value 14.9 is cut to 14.
TEST_F(BondTable, ColourShownAndStoredBack) {
  struct {
    float stored;
    Int button;
    bool solid;
    float back;  // after a store without changes
  } cases[] = {
      {1, 1, false, 1},  {4, 4, false, 4},  {9, 9, false, 9},  {14, 4, true, 14},
      {19, 9, true, 19}, {10, 1, false, 1},  // white has no button
      {20, 1, true, 11}, {0, 1, false, 1},  {-4, 1, false, 1}, {14.9f, 4, true, 14},
  };
  for (const auto& k : cases) {
    c(1, 9) = k.stored;
    const BondFields f = showInstruction(1);
    EXPECT_EQ(f.colour, k.button) << k.stored;
    EXPECT_EQ(f.solid, k.solid) << k.stored;
    ASSERT_TRUE(storeInstruction(1, f));
    EXPECT_EQ(c(1, 9), k.back) << k.stored;
  }
}

// Each case types into one field of instruction 1 and stores. Codes above 100000 are cut to their
// atom number (1256504 gives 12). An overflowing distance becomes FLT_MAX, an overflowing radius
// 0. Lines are kept between 0 and 6, except that a negative count becomes 1.
TEST_F(BondTable, StoreReadsTheFields) {
  struct {
    const char* what;
    const char* typed;
    Int column;
    float stored;
  } cases[] = {
      {"a designator code", "1256504", 1, 12},
      {"a plain code", "155501", 2, 1},
      {"only codes above 100000 are reduced", "100000", 3, 100000},
      {"a fraction is cut", "12.7", 4, 12},
      {"an empty run field", "", 1, 0},
      {"blanks before the number", "      12", 2, 12},
      {"a distance", "2.5(3)", 5, 2.5f},
      {"an empty distance", "", 6, 0},
      {"a distance beyond a Single is no limit", "1e60", 5, FLT_MAX},
      {"so is a least distance", "1e60", 6, FLT_MAX},
      {"a radius beyond a Single is unusable", "1e60", 7, 0},
      {"lines beyond a Single", "1e60", 8, 6},
      {"a radius", ".04", 7, 0.04f},
      {"lines below 0", "-2", 8, 1},
      {"lines above 6", "7", 8, 6},
      {"no lines", "0", 8, 0},
      {"a fraction of lines", "2.5", 8, 2.5f},
  };
  for (const auto& k : cases) {
    // With nc at 0, instruction 1 is the one being added, so the store is accepted.
    nc = 0;
    BondFields f = showInstruction(1);
    f.text[static_cast<std::size_t>(k.column - 1)] = k.typed;
    ASSERT_TRUE(storeInstruction(1, f)) << k.what;
    EXPECT_EQ(c(1, k.column), k.stored) << k.what;
  }
}

TEST_F(BondTable, StoreCountsAnAddedInstructionOnce) {
  // Only a store to row nc+1 raises nc. A second store to the same row, and a store to an earlier
  // row, keep the count.
  table(3);
  const Int n = prepareNewInstruction();
  BondFields f = showInstruction(n);
  ASSERT_TRUE(storeInstruction(n, f));
  EXPECT_EQ(nc, 4);
  f.colour = 2;
  ASSERT_TRUE(storeInstruction(n, f));
  EXPECT_EQ(nc, 4);
  EXPECT_EQ(c(4, 9), 2);
  // Modify of an earlier instruction keeps the count.
  table(5);
  ASSERT_TRUE(storeInstruction(2, showInstruction(2)));
  EXPECT_EQ(nc, 5);
}

TEST_F(BondTable, NumbersOutsideTheTableAreRefused) {
  table(2);
  // Numbers outside 1 to 25 give empty fields, the store is refused, and nc is unchanged.
  for (Int n : {Int{0}, Int{-1}, Int{26}, Int{1000}}) {
    const BondFields f = showInstruction(n);
    EXPECT_EQ(f.text[0], "") << n;
    EXPECT_FALSE(storeInstruction(n, f)) << n;
    EXPECT_EQ(nc, 2) << n;
  }
}

}  // namespace
