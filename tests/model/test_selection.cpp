/*
 * Tests the list of selected positions. store adds a position under a code unless a listed row
 * lies within 0.001 on every axis; a negative code removes a row and code 0 adds nothing.
 * storeBeside looks for duplicates only among rows of the same atom. The Run fixture drives
 * runstore through ar(1), ar(2) and quest: these expand a run of codes into the list or, for
 * Plane, write each position's distance from the drawing plane as rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/designator.h"
#include "model/selection.h"
#include "test_selection_support.h"

namespace {

using namespace selection_test;
using kelvaro::Vec3;

class Selection : public ModelTest {};

// Stores each code at the position with the same index, so positions needs at least as many
// entries as codes.
void fill(const std::vector<std::int64_t>& codes, const std::vector<Vec3>& positions) {
  for (std::size_t k = 0; k < codes.size(); ++k) M::store(codes[k], positions[k]);
}

TEST_F(Selection, StoreJudgesDuplicatesByPositionNotByCode) {
  struct Case {
    const char* what;
    std::int64_t code;
    Vec3 p;
    std::vector<std::int64_t> expected;
  };
  // A negative code removes the row at its position whatever code that row holds, so -999901 at
  // 0.1005 takes out the 155501 row.
  const std::vector<Case> cases = {
      {"another code at the same point", 255501, vec(0.1f, 0.2f, 0.3f), {155501, 355501}},
      {"0.0011 away on one axis", 255501, vec(0.1011f, 0.2f, 0.3f), {155501, 355501, 255501}},
      {"code 0 on a listed point", 0, vec(0.1f, 0.2f, 0.3f), {155501, 355501}},
      {"code 0 on a new point", 0, vec(0.7f, 0.2f, 0.3f), {155501, 355501}},
      {"removal under another code", -999901, vec(0.1005f, 0.2f, 0.3f), {355501}},
      {"removal that matches nothing", -155501, vec(0.9f, 0.9f, 0.9f), {155501, 355501}},
  };
  for (const Case& c : cases) {
    M::latom = 0;
    fill({155501, 355501}, {vec(0.1f, 0.2f, 0.3f), vec(0.5f, 0.5f, 0.5f)});
    M::store(c.code, c.p);
    EXPECT_EQ(selectedCodes(), c.expected) << c.what;
  }
}

TEST_F(Selection, StoreTakesAPointExactlyAThousandthAwayAsTheSame) {
  // The difference is judged in single precision: 0.001 away on every axis is the same point,
  // a little more on one axis is another.
  struct Case {
    Vec3 p;
    std::size_t rows;
  };
  // The 0.001 limit is inclusive. The last case is 0.0010001 off on one axis, so it lists two
  // rows, and its removal then matches only the 255501 row.
  const std::vector<Case> cases = {{vec(0.001f, -0.001f, 0.001f), 1},
                                   {vec(-0.001f, 0.001f, -0.001f), 1},
                                   {vec(0.001f, 0.0010001f, 0), 2}};
  for (const Case& c : cases) {
    M::latom = 0;
    fill({155501}, {vec(0, 0, 0)});
    M::store(255501, c.p);
    EXPECT_EQ(selectedCodes().size(), c.rows) << c.p(1) << " " << c.p(2) << " " << c.p(3);
    M::store(-155501, c.p);
    EXPECT_EQ(selectedCodes().size(), c.rows - 1);
  }
}

TEST_F(Selection, StoreBesideJudgesDuplicatesOnlyAmongRowsOfTheSameAtom) {
  struct Case {
    const char* what;
    std::int64_t code;
    Vec3 p;
    std::vector<std::int64_t> expected;
  };
  // Rows of other atoms never count as duplicates, so 755501 lands on the 155501 point. 165501 is
  // atom 1 again, 0.0005 away, so it is dropped.
  const std::vector<Case> cases = {
      {"another atom at a listed point", 755501, vec(0.1f, 0.2f, 0.3f), {155501, 355501, 755501}},
      {"the same atom under another code", 165501, vec(0.1005f, 0.2f, 0.3f), {155501, 355501}},
      {"the same atom at a new point", 165501, vec(1.1f, 0.2f, 0.3f), {155501, 355501, 165501}},
      {"no removal", -155501, vec(0.1f, 0.2f, 0.3f), {155501, 355501}},
  };
  for (const Case& c : cases) {
    M::latom = 0;
    fill({155501, 355501}, {vec(0.1f, 0.2f, 0.3f), vec(0.5f, 0.5f, 0.5f)});
    M::storeBeside(c.code, c.p);
    EXPECT_EQ(selectedCodes(), c.expected) << c.what;
  }
}

TEST_F(Selection, RemovalWhereTwoAtomsShareAPointTakesTheRowOfItsOwnAtom) {
  struct Case {
    const char* what;
    std::int64_t code;
    std::vector<std::int64_t> expected;
  };
  // A removal takes the row of its own atom when one lies at the point. Atom 9 has no row there,
  // so it takes the first row at the point.
  const std::vector<Case> cases = {
      {"the marker stored beside", -1255501, {155501, 355501}},
      {"the atom under the marker", -166601, {1255501, 355501}},
      {"a third atom", -955501, {1255501, 355501}},
  };
  for (const Case& c : cases) {
    M::latom = 0;
    M::store(155501, vec(0, 0, 0));
    M::storeBeside(1255501, vec(0, 0, 0));
    M::store(355501, vec(0.5f, 0.5f, 0.5f));
    M::store(c.code, vec(0.0005f, 0, 0));
    EXPECT_EQ(selectedCodes(), c.expected) << c.what;
  }
}

TEST_F(Selection, RemovalClosesTheGapInOrder) {
  fill({155501, 255501, 355501, 455501},
       {vec(0.1f, 0, 0), vec(0.2f, 0, 0), vec(0.3f, 0, 0), vec(0.4f, 0, 0)});
  // Later rows move up one place, each keeping its coordinates with its code.
  M::store(-1, vec(0.2f, 0, 0));
  EXPECT_EQ(selectedCodes(), (std::vector<std::int64_t>{155501, 355501, 455501}));
  EXPECT_FLOAT_EQ(M::atoms(1, 2), 0.3f);
  EXPECT_FLOAT_EQ(M::atoms(1, 3), 0.4f);
}

TEST_F(Selection, AFullListTakesNoMoreButStillGivesUp) {
  // Points 0.002 apart never fall within 0.001 of each other, so each call adds a row until the
  // list holds 1000.
  for (int i = 0; i < 1000; ++i) M::store(155501 + i, vec(0.002f * float(i), 0, 0));
  ASSERT_EQ(M::latom, 1000);
  M::store(9955501, vec(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(M::latom, 1000);
  // Removal still works at capacity: the origin row goes and the 155502 row becomes row 1.
  M::store(-1, vec(0, 0, 0));
  EXPECT_EQ(M::latom, 999);
  EXPECT_EQ(M::atomsid(1), 155502);
}

class Run : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    setCell(10, 10, 10, 90, 90, 90);
    setSymmetry({"x, y, z", "-x, -y, -z"});
    addAtom("C1", 0.1f, 0.2f, 0.3f);
    addAtom("O1", 0.15f, 0.25f, 0.4f);
  }
  // Fills the two run fields and the command word as the dialog does, then lets runstore act on
  // them.
  void run(std::int64_t first, std::int64_t last, const std::string& word) {
    M::ar(1) = first;
    M::ar(2) = last;
    M::quest = word;
    M::runstore();
  }
};

TEST_F(Run, ExpandsTheBoxOfFieldsAtomFastestCDigitSlowest) {
  // The box 155501..266602 spans atoms 1-2, each translation digit 5-6 and elements 1-2, which
  // gives 2^5 = 32 codes. The atom changes fastest, so entry 4 is the first with the first
  // translation digit at 6.
  std::vector<std::int64_t> expected;
  for (int cz : {5, 6})
    for (int cy : {5, 6})
      for (int cx : {5, 6})
        for (int n : {1, 2})
          for (int atom : {1, 2})
            expected.push_back(atom * 100000 + cx * 10000 + cy * 1000 + cz * 100 + n);
  ASSERT_EQ(expected.size(), 32u);
  ASSERT_EQ(expected[0], 155501);
  ASSERT_EQ(expected[4], 165501);

  run(155501, 266602, "Choose");
  EXPECT_EQ(selectedCodes(), expected);
  for (std::int64_t i = 1; i <= M::latom; ++i) {
    Vec3 p;
    M::atomcoord(M::atomsid(i), p);
    for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(M::atoms(j, i), p(j));
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Run, WhichCodesARunNames) {
  struct Case {
    std::int64_t first, last;
    std::vector<std::int64_t> expected;
  };
  // runstore keeps the run's order, so 2..1 names nothing. The plain numbers 1 and 2 give those
  // atoms' 55501 codes.
  const std::vector<Case> cases = {
      {1, 2, {155501, 255501}},
      {2, 1, {}},
      {156501, 255501, {}},  // the b digit falls from 6 to 5
      {155501, 255502, {155501, 255501, 155502, 255502}},
      {1, 7, {155501, 255501}},            // atoms beyond the parameter list are passed over
      {155501, 155509, {155501, 155502}},  // and elements beyond those held
  };
  for (const Case& c : cases) {
    M::latom = 0;
    run(c.first, c.last, "Choose");
    EXPECT_EQ(selectedCodes(), c.expected) << c.first << " to " << c.last;
  }
}

TEST_F(Run, RemoveInAnyCaseTakesThePositionsOut) {
  run(155501, 266602, "Choose");
  // The lower-case word works too. Removing the element-2 half of the box leaves the 16 rows of
  // element 1.
  run(155502, 266602, "remove");
  EXPECT_EQ(M::latom, 16);
  for (std::int64_t i = 1; i <= M::latom; ++i) EXPECT_EQ(M::symlist(M::atomsid(i)), 1);
}

TEST_F(Run, PlaneWritesTheDistanceFromTheDrawingPlane) {
  // Replaces the fixture's atoms so that C1 is atom 3.
  M::natom = 0;
  addAtom("X", 0, 0, 0);
  addAtom("Y", 0, 0, 0);
  addAtom("C1", 0.1234f, -0.5f, 0);
  // The view turned since the last drawing: the plane is the one of the frame as it stands, not
  // the one the last drawing worked out.
  for (int i = 1; i <= 3; ++i) M::refv(i, 3) = 0;
  M::refv(2, 3) = 0.0246912f;  // (orgn - p) . aa . column 3 = 0.5 x 100 x 0.0246912
  M::aarev(3, 3) = 10;
  run(3, 3, "Plane");
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0],
            "    C1 (  355501)  0.1234, -0.5000,  0.0000 is  1.2346 \xC3\x85 (100 pm) from "
            "drawing plane");
  // Plane only writes rows, so the selection stays empty.
  EXPECT_EQ(M::latom, 0);
}

TEST_F(Run, APositionOnTheDrawingPlaneIsNoDistanceAway) {
  // The drawing origin is put on O1's position, so its row reads zero distance.
  for (int i = 1; i <= 3; ++i) M::orgn(i) = M::pp(i, 2);
  run(1, 2, "plane");
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_NE(rows()[1].find(" is  0.0000 "), std::string::npos) << rows()[1];
}

TEST_F(Run, SaysSoOnceWhenTheListEndsFull) {
  // The 998 distinct positions leave room for exactly the two the run adds, so the list ends full
  // and says so once.
  for (int i = 0; i < 998; ++i) M::store(155501, vec(0.5f + 0.002f * float(i), 0.9f, 0.9f));
  run(1, 2, "Choose");
  EXPECT_EQ(M::latom, 1000);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Maximum number of atoms in list exceeded."});

  ui.messages.clear();
  // Plane still writes both rows with the list full and reports the full list once more.
  run(1, 2, "Plane");
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(ui.messages.size(), 1u);

  ui.messages.clear();
  run(1, 2, "Remove");
  EXPECT_EQ(M::latom, 998);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Run, ACellCornerMarkerAndAnAtomKeepTheirOwnRows) {
  // The unit cell's Origin marker on C1's position: each is drawn, so neither keeps the other out
  // of the list, and removing one leaves the other.
  addAtom("Origin", 0.1f, 0.2f, 0.3f);
  const Vec3 p = vec(0.1f, 0.2f, 0.3f);
  // Here atom 3 is the Origin marker. store returns true even when no row is added, as for 155502.
  EXPECT_TRUE(M::store(355501, p));
  EXPECT_TRUE(M::store(155501, p));
  EXPECT_TRUE(M::store(155502, p));  // C1 again: the position is listed for it already
  EXPECT_EQ(selectedCodes(), (std::vector<std::int64_t>{355501, 155501}));
  // The first removal takes C1's row and leaves the marker's row at the same point.
  M::store(-155501, p);
  M::store(-155501, p);  // no row of C1 is left there; the marker's stays
  EXPECT_EQ(selectedCodes(), std::vector<std::int64_t>{355501});
  M::store(-355501, p);
  EXPECT_EQ(M::latom, 0);
}

}  // namespace
