// Interpret in both directions, New and Move H to end, on the Parameters window's fields.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/atomline.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/interpret.h"
#include "model/module1.h"
#include "model/textutil.h"
#include "model/thermal.h"
#include "model/thermalrows.h"
#include "test_selection_support.h"

namespace {

namespace M = Module1;
using M::ParamFields;
using selection_test::ModelTest;

/// Lines joined as the windows join them.
std::string text(const std::vector<std::string>& lines) {
  std::string t;
  for (const std::string& l : lines) t += l + "\r";
  return t;
}

ParamFields cubic(const std::string& symmetry, const std::string& centering,
                  const std::string& atoms) {
  ParamFields f;
  f.cell = {"10", "10", "10", "90", "90", "90"};
  f.symmetry = symmetry;
  f.centering = centering;
  f.atoms = atoms;
  return f;
}

ParamFields cell(const std::array<std::string, 6>& constants, const std::string& symmetry,
                 const std::string& centering, const std::string& atoms) {
  ParamFields f = cubic(symmetry, centering, atoms);
  f.cell = constants;
  return f;
}

void readFields(ParamFields& f) {
  M::translate = 0;
  M::interpret(f);
}

void showModel(ParamFields& f) {
  M::translate = 1;
  M::interpret(f);
}

/// An atom's thermal values (type last) and its style.
std::array<float, 8> valuesOf(std::int64_t n) {
  return {M::tp(1, n), M::tp(2, n), M::tp(3, n), M::tp(4, n),
          M::tp(5, n), M::tp(6, n), M::tp(7, n), M::kind(n)};
}

/// Every atom anisotropic values and a style of its own, told apart by its number.
void giveEachAtomValuesAndStyle() {
  for (std::int64_t n = 1; n <= M::natom; ++n) {
    for (int j = 1; j <= 6; ++j) M::tp(j, n) = 0.01f * float(n) + 0.001f * float(j);
    M::tp(7, n) = 8;
    M::kind(n) = float(10 * n + 1);
  }
}

/// Two hydrogen atoms of one name among others, read from the fields: the first H1 anisotropic,
/// the second isotropic, each with a style of its own, as a structure refined with riding
/// hydrogen atoms that were not renamed may hold them.
ParamFields twoAtomsOfOneName() {
  ParamFields f = cubic(text({"x, y, z", "-x, -y, -z"}), "",
                        text({"C1, 0.1, 0.1, 0.1", "H1, 0.2, 0.1, 0.1", "O1, 0.3, 0.3, 0.3",
                              "H1, 0.4, 0.3, 0.3", "N1, 0.5, 0.5, 0.5"}));
  readFields(f);
  giveEachAtomValuesAndStyle();
  M::tp(1, 4) = 0.047f;
  for (int j = 2; j <= 6; ++j) M::tp(j, 4) = 0;
  M::tp(7, 4) = 6;
  showModel(f);
  return f;
}

class Interpret : public ModelTest {};

TEST_F(Interpret, CenteringAddsItsElementsOnceAndTheWindowShowsThemBack) {
  ParamFields f = cubic(text({"x, y, z", "-x, -y, -z"}), ".5,.5,0",
                        text({"C1, 0.1, 0.2, 0.3", "O1, 0.2, 0.3, 0.4", "N1, 0.3, 0.4, 0.5"}));
  readFields(f);
  EXPECT_EQ(M::nsym, 4);
  EXPECT_EQ(M::natom, 3);
  EXPECT_EQ(f.symmetry, "x, y, z\r-x, -y, -z\r.500+x,.500+y,+z\r.500-x,.500-y,-z");
  ASSERT_EQ(f.list1.size(), 4u);
  EXPECT_EQ(f.list1[2], " 3) .5000  1x  0y  0z   .5000  0x  1y  0z   .0000  0x  0y  1z   ");
  EXPECT_EQ(f.list2[0], "  1)     C1  0.10000  0.20000  0.30000   aniso ");
  EXPECT_EQ(M::translate, 0);

  readFields(f);  // the same centering again finds every candidate among the four
  EXPECT_EQ(M::nsym, 4);
  EXPECT_EQ(f.list1.size(), 4u);

  ParamFields shown = f;
  shown.centering.clear();  // a new window's centering field is empty
  showModel(shown);
  EXPECT_EQ(shown.cell[3], "90.0000");
  EXPECT_EQ(shown.cell[0], "10");
  EXPECT_EQ(shown.centering, "");
  EXPECT_EQ(shown.symmetry, "+x,+y,+z\r-x,-y,-z\r.500+x,.500+y,+z\r.500-x,.500-y,-z\r");
  readFields(shown);
  EXPECT_EQ(M::nsym, 4);
  EXPECT_EQ(shown.cell[3], "90");
}

TEST_F(Interpret, CentredElementsFollowTheLastLineAndAreAddedOnce) {
  // Blank lines between groups of lines, and after the last, stay where the user put them: the
  // centred elements follow the last line read, with no blank line before them.
  ParamFields f = cubic("x, y, z\r\r-x, -y, -z\r\r", ".5,.5,0", "");
  readFields(f);
  const std::string expected = "x, y, z\r\r-x, -y, -z\r.500+x,.500+y,+z\r.500-x,.500-y,-z\r\r";
  EXPECT_EQ(f.symmetry, expected);
  EXPECT_EQ(M::nsym, 4);
  readFields(f);
  EXPECT_EQ(f.symmetry, expected);
  f.centering.clear();  // the elements shown are the elements read
  readFields(f);
  EXPECT_EQ(M::nsym, 4);
  EXPECT_EQ(f.symmetry, expected);
}

// A centering is three translations, however they are separated; a field that gives anything
// else is named, since generating nothing would draw a centred structure with half its atoms.
TEST_F(Interpret, CenteringIsThreeTranslationsOrRefused) {
  struct Case {
    const char* centering;
    int elements;  // 0: refused
  };
  const Case cases[] = {
      {".5 .5 0", 4},   {".5,.5,0", 4},   {"0.5\t0.5\t0", 4}, {".5 .5,0", 4},  {" .5, .5, 0 ", 4},
      {"1/2,1/2,0", 4}, {"", 2},          {"  ", 2},          {"abc", 0},      {".5,.5", 0},
      {"2/3,1/3", 0},   {".5,.5,0,0", 0}, {".5,x,0", 0},      {"0,5,0,5,0", 0}};
  for (const Case& c : cases) {
    M::reset();
    ui.messages.clear();
    ParamFields f =
        cubic(text({"x, y, z", "-x, -y, -z"}), c.centering, text({"C1, 0.1, 0.2, 0.3"}));
    M::translate = 0;
    EXPECT_EQ(M::interpret(f), c.elements != 0) << c.centering;
    EXPECT_EQ(M::nsym, c.elements) << c.centering;
    if (c.elements != 0) {
      EXPECT_TRUE(ui.messages.empty()) << c.centering;
      continue;
    }
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"The centering position, \"" + M::removespace(c.centering) +
                                       "\", does not give three translations, such "
                                       "as .5,.5,0 for a C-centered lattice.\rThe "
                                       "structure was left as it was."})
        << c.centering;
    EXPECT_EQ(M::natom, 0) << c.centering;
    EXPECT_EQ(f.centering, c.centering);
  }
}

TEST_F(Interpret, CenteringFoldsATranslationOfOneToZero) {
  ParamFields f = cubic(text({"x+1/2, y, z"}), ".5,0,0", "");
  readFields(f);
  ASSERT_EQ(M::nsym, 2);
  EXPECT_EQ(M::ts(1, 2), 0.0f);
  EXPECT_EQ(f.symmetry, "x+1/2, y, z\r+x,+y,+z");
}

TEST_F(Interpret, EmptyCellReadsAsTheDefaultsAndShowsThem) {
  ParamFields f;
  readFields(f);
  EXPECT_EQ(f.cell, (std::array<std::string, 6>{"10", "10", "10", "90", "90", "90"}));
  EXPECT_EQ(M::a(1), 10.0f);
  EXPECT_EQ(M::a(8), 90.0f);
  EXPECT_TRUE(f.list1.empty());  // emptied although no element was read
}

TEST_F(Interpret, ModelWithoutElementsOrAtomsLeavesThoseFields) {
  ParamFields f;
  f.symmetry = "x, y, z";
  f.list1 = M::symmetryHelpRows();
  f.atoms = "typed";
  showModel(f);
  EXPECT_EQ(f.symmetry, "x, y, z");
  EXPECT_EQ(f.list1, M::symmetryHelpRows());
  EXPECT_EQ(f.atoms, "typed");
  EXPECT_EQ(f.cell[0], "0");
  EXPECT_EQ(f.cell[3], ".0000");
}

/// The P 6_1 structure a user typed: a = b = 10, c = 60 Å, gamma = 120 degrees.
const std::vector<std::string> p61 = {"x,y,z",       "-y,x-y,z+1/3", "-x+y,-x,z+2/3",
                                      "-x,-y,z+1/2", "y,-x+y,z+5/6", "x-y,x,z+1/6"};

// A blank line, or a line of blanks and tabs, is passed over: pressing Return at the start of a
// field, or pasting groups of lines, must not drop the lines after it.
TEST_F(Interpret, BlankLinesArePassedOverAndEveryOtherLineIsRead) {
  struct Case {
    std::string symmetry, atoms;
    std::int64_t elements, atoms_;
  };
  std::vector<std::string> grouped = p61;
  grouped.insert(grouped.begin() + 3, "");
  std::vector<std::string> inverted = p61;
  inverted.insert(inverted.end(), {"", "-x,-y,-z"});
  const Case cases[] = {
      {"\r" + text(p61), text({"C1, 0.1, 0.2, 0.05", "C2, 0.3, 0.1, 0.07"}), 6, 2},
      {text(grouped), text({"", "C1, 0.1, 0.2, 0.05", " \t ", "C2, 0.3, 0.1, 0.07", "", ""}), 6, 2},
      {text(inverted), "\r\nC1, 0.1, 0.2, 0.05\r\n\r\nC2 C 0.3 0.1 0.07 0.02", 7, 2},
      {"\t\r\n  \r" + text(p61), text({"C1, 0.1, 0.2, 0.05", "", "", "C2, 0.3, 0.1, 0.07"}), 6, 2},
  };
  for (const Case& c : cases) {
    M::reset();
    ParamFields f = cell({"10", "10", "60", "90", "90", "120"}, c.symmetry, "", c.atoms);
    const ParamFields typed = f;
    readFields(f);
    EXPECT_EQ(M::nsym, c.elements) << c.symmetry;
    ASSERT_EQ(M::natom, c.atoms_) << c.atoms;
    EXPECT_EQ(M::chem(2), "C2");
    EXPECT_FLOAT_EQ(M::pp(3, 2), 0.07f);
    EXPECT_EQ(M::matsym(6), "+x-y,+x,.167+z");
    EXPECT_EQ(f.list1.size(), std::size_t(c.elements));
    EXPECT_EQ(f.list2.size(), 2u);
    EXPECT_EQ(f.symmetry, typed.symmetry);  // the user's text stays as typed
    EXPECT_EQ(f.atoms, typed.atoms);
    // Shown again and read back, the structure is the same.
    ParamFields shown = f;
    showModel(shown);
    readFields(shown);
    EXPECT_EQ(M::nsym, c.elements);
    EXPECT_EQ(M::natom, 2);
  }
}

// The window's own text read back changes no name, value or comment.
TEST_F(Interpret, ReadingTheWindowsOwnTextChangesNothing) {
  ParamFields f = cubic(text({"x, y, z"}), "", "");
  readFields(f);
  struct Atom {
    const char* name;
    float u;
    float type;
    const char* comment;
  };
  const Atom atoms[] = {{"C1", 0.0123456f, 6, "calc"},
                        {"Carbon12", 0.0345f, 6, ""},   // longer than six characters
                        {"O1", 0.3f, 7, "disordered"},  // a radius; a comment without a or c
                        {"N1", 0.02f, 8, "0.5"},        // anisotropic; a numeric comment
                        {"S1", 0.0f, 0, "part 1, site b"}};
  M::natom = 0;
  for (const Atom& a : atoms) {
    const std::int64_t n = ++M::natom;
    M::chem(n) = a.name;
    M::pp(1, n) = 0.125f;
    M::tp(1, n) = a.u;
    M::tp(7, n) = a.type;
    M::other(n) = a.comment;
  }
  ParamFields shown = f;
  showModel(shown);
  EXPECT_EQ(shown.atoms.substr(0, shown.atoms.find('\r')),
            "C1,  0.12500,  0.00000,  0.00000,  0.0123, calc");
  EXPECT_NE(shown.atoms.find("Carbon12,"), std::string::npos);
  ASSERT_EQ(shown.list2.size(), 5u);
  EXPECT_EQ(shown.list2[1].substr(0, 11), "  2) rbon12");  // list rows keep the last six
  readFields(shown);
  ASSERT_EQ(M::natom, 5);
  for (std::int64_t n = 1; n <= 5; ++n) {
    const Atom& a = atoms[n - 1];
    EXPECT_EQ(M::chem(n), a.name);
    EXPECT_EQ(M::tp(1, n), a.u) << a.name;
    EXPECT_EQ(M::tp(7, n), a.type) << a.name;
    EXPECT_EQ(M::other(n), a.comment) << a.name;
  }
}

TEST_F(Interpret, TypedFifthNumberIsTheIsotropicValue) {
  struct Case {
    const char* line;
    float u, type;    // the atom before
    float u2, type2;  // after
    const char* comment;
  };
  const Case cases[] = {
      {"C1, 0.1, 0.2, 0.3, 0.025", 0, 0, 0.025f, 6, ""},
      {"C1, 0.1, 0.2, 0.3, 0.025(3), riding", 0.04f, 6, 0.025f, 6, "riding"},
      {"C1, 0.1, 0.2, 0.3, 0.025", 0.011f, 8, 0.011f, 8, ""},  // anisotropic values stay
      {"C1, 0.1, 0.2, 0.3, 0.45", 0.3f, 7, 0.45f, 7, ""},      // a radius stays a radius
      {"C1, 0.1, 0.2, 0.3, calc", 0, 0, 0, 0, "calc"},
      {"C1 C 0.1 0.2 0.3 0.031 Uiso 1 calc", 0.04f, 6, 0.031f, 6, "calc"},
      // Anisotropic values stand over the row's isotropic U, as an imported file's rows do.
      {"C1 C 0.1 0.2 0.3 0.031 Uiso 1 calc", 0.011f, 8, 0.011f, 8, "calc"},
  };
  for (const Case& c : cases) {
    M::tp(1, 1) = c.u;
    M::tp(7, 1) = c.type;
    ParamFields f = cubic(text({"x, y, z"}), "", text({c.line}));
    readFields(f);
    ASSERT_EQ(M::natom, 1);
    EXPECT_FLOAT_EQ(M::tp(1, 1), c.u2) << c.line;
    EXPECT_EQ(M::tp(7, 1), c.type2) << c.line;
    EXPECT_EQ(M::other(1), c.comment) << c.line;
  }
}

TEST_F(Interpret, FewerAtomsOrElementsDropTheSelectedAtomsTheyNamed) {
  ParamFields f = cubic(text({"x, y, z", "-x, -y, -z"}), "",
                        text({"C1, 0.1, 0.2, 0.3", "O1, 0.2, 0.3, 0.4", "N1, 0.3, 0.4, 0.5"}));
  readFields(f);
  const std::int64_t codes[] = {155501, 255502, 355501, 2};
  M::latom = 4;
  for (int k = 1; k <= 4; ++k) {
    M::atomsid(k) = codes[k - 1];
    M::atoms(1, k) = float(k);
  }
  f.atoms = text({"C1, 0.1, 0.2, 0.3", "O1, 0.2, 0.3, 0.4"});
  readFields(f);
  ASSERT_EQ(M::latom, 3);
  EXPECT_EQ(M::atomsid(1), 155501);
  EXPECT_EQ(M::atomsid(2), 255502);
  EXPECT_EQ(M::atomsid(3), 2);
  EXPECT_FLOAT_EQ(M::atoms(1, 3), 0.2f);  // where atom 2 stands
  // Fewer elements drop the selected atoms of the vanished elements, as a Load of the saved
  // structure would.
  f.symmetry = text({"x, y, z"});
  readFields(f);
  ASSERT_EQ(M::latom, 2);
  EXPECT_EQ(M::atomsid(1), 155501);
  EXPECT_EQ(M::atomsid(2), 2);
}

TEST_F(Interpret, SelectedAtomsStandWhereTheEditedAtomsAndElementsPutThem) {
  // Edited coordinates or an edited element move the atoms drawn from them at once: the plot,
  // the preview and the bonds never show a position that a Load of the saved file would not.
  ParamFields f =
      cubic(text({"x, y, z", "-x, -y, -z"}), "", text({"C1, 0.1, 0.2, 0.3", "O1, 0.2, 0.3, 0.4"}));
  readFields(f);
  const std::int64_t codes[] = {155501, 165501, 255502};
  M::latom = 3;
  for (int k = 1; k <= 3; ++k) {
    M::atomsid(k) = codes[k - 1];
    kelvaro::Vec3 p;
    M::atomcoord(codes[k - 1], p);
    for (int j = 1; j <= 3; ++j) M::atoms(j, k) = p(j);
  }
  f.symmetry = text({"x, y, z", "-x, -y, 1/2+z"});
  f.atoms = text({"C1, 0.4, 0.1, 0.2", "O1, 0.2, 0.3, 0.4"});
  readFields(f);
  ASSERT_EQ(M::latom, 3);
  const std::array<std::array<float, 3>, 3> expected = {
      {{0.4f, 0.1f, 0.2f}, {1.4f, 0.1f, 0.2f}, {-0.2f, -0.3f, 0.9f}}};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(M::atomsid(k), codes[k - 1]);
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(M::atoms(j, k), expected[std::size_t(k - 1)][std::size_t(j - 1)], 1e-6)
          << "selected atom " << k << ", coordinate " << j;
  }
}

TEST_F(Interpret, CapacitiesStopTheReadingWithOneMessage) {
  std::vector<std::string> atoms, elements;
  for (int i = 1; i <= 405; ++i) atoms.push_back("C" + std::to_string(i) + ", 0.1, 0.2, 0.3");
  for (int i = 1; i <= 105; ++i) elements.push_back("x, y, z+" + std::to_string(i) + "/210");
  ParamFields f = cubic(text(elements), "", text(atoms));
  readFields(f);
  EXPECT_EQ(M::natom, M::maxAtoms);
  EXPECT_EQ(M::nsym, M::maxUsableSym);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{M::msgTooManySym, M::msgTooManyAtoms}));
  EXPECT_EQ(f.list2.size(), 400u);

  // A centering that would double 60 elements stops at the last slot a code can name.
  ui.messages.clear();
  elements.resize(60);
  f = cubic(text(elements), ".5,.5,0", "");
  readFields(f);
  EXPECT_EQ(M::nsym, M::maxUsableSym);
  EXPECT_EQ(ui.messages, std::vector<std::string>{M::msgTooManySym});
}

TEST_F(Interpret, NewEmptiesEveryFieldAndClosingThenStoresAnEmptyStructure) {
  ParamFields f = cubic(text({"x, y, z"}), ".5,.5,0", text({"C1, 0.1, 0.2, 0.3"}));
  f.title = "title";
  readFields(f);
  M::thermal = "C1 0.01 0.02 0.03 0 0 0 8\r";
  M::latom = 1;
  M::nc = 1;
  M::kind(1) = 23;
  M::newStructure(f);
  EXPECT_EQ(f.title, "");
  EXPECT_EQ(f.cell, (std::array<std::string, 6>{}));
  EXPECT_EQ(f.symmetry, "");
  EXPECT_EQ(f.atoms, "");
  EXPECT_EQ(f.centering, "");
  EXPECT_EQ(f.list1, M::symmetryHelpRows());
  EXPECT_TRUE(f.list2.empty());
  EXPECT_EQ(M::thermal, "");
  EXPECT_EQ(M::kind(1), 0.0f);
  EXPECT_EQ(M::natom + M::nsym + M::latom + M::nc, 0);

  readFields(f);
  EXPECT_EQ(M::a(1), 10.0f);
  EXPECT_EQ(M::a(7), 90.0f);
  EXPECT_EQ(M::nsym, 0);
  EXPECT_EQ(M::natom, 0);
  EXPECT_EQ(M::header, "");
}

TEST_F(Interpret, AtomsTypedAfterNewInheritNothingFromThePreviousStructure) {
  ParamFields f = cubic(text({"x, y, z"}), "", text({"Cl1, 0.1, 0.2, 0.3", "P1, 0.2, 0.2, 0.2"}));
  readFields(f);
  for (int n = 1; n <= 2; ++n) {
    for (int j = 1; j <= 6; ++j) M::tp(j, n) = 0.01f * static_cast<float>(j);
    M::tp(7, n) = 8;
  }
  M::newStructure(f);
  f = cubic(text({"x, y, z"}), "", text({"C1, 0, 0, 0, 0.02", "C2, 0.15, 0, 0"}));
  readFields(f);
  EXPECT_EQ(M::tp(7, 1), 6.0f);  // the typed isotropic U, not the old atom 1's tensor
  EXPECT_EQ(M::tp(1, 1), 0.02f);
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(M::tp(j, 2), 0.0f) << j;  // as at a fresh start
  EXPECT_EQ(M::kind(2), 12.0f);
}

// An impossible typed number is named in one message; the model and every field stay as they
// were, so that the user can correct it.
TEST_F(Interpret, ImpossibleTypedNumbersAreNamedAndChangeNothing) {
  ParamFields f =
      cubic(text({"x, y, z"}), "", text({"C1, 0.1, 0.2, 0.3, 0.02", "O1, 0.4, 0.5, 0.6"}));
  readFields(f);
  M::latom = 1;
  M::atomsid(1) = 155501;
  const ParamFields good = f;
  const float tp1 = M::tp(1, 1), a1 = M::a(1);
  struct Case {
    int field;  // cell field 0..5, or -1 for the atom lines
    const char* text;
    const char* named;
  };
  const std::vector<Case> cases = {
      {4, "1e40", "The cell angle beta (1e40)"},
      {0, "-3", "The cell edge a (-3)"},
      {1, "20000", "The cell edge b (20000)"},
      {2, "1e400", "The cell edge c (1e400)"},
      {3, "190", "The cell angle alpha (190)"},
      {5, "-90", "The cell angle gamma (-90)"},
      {-1, "C1, 1e39, 0.2, 0.3", "The x coordinate of atom C1"},
      {-1, "C1, 0.1, 0.2, -1e39", "The z coordinate of atom C1"},
      {-1, "C1 C 0.1 0.2 0.3 1e40", "The thermal value 1 of atom C1"},
      {-1, "C1, 0.1, 0.2, 0.3, 1e40", "The thermal value 1 of atom C1"},
  };
  for (const Case& c : cases) {
    ParamFields typed = good;
    if (c.field >= 0)
      typed.cell[std::size_t(c.field)] = c.text;
    else
      typed.atoms = text({c.text, "O1, 0.4, 0.5, 0.6"});
    const ParamFields shown = typed;
    ui.messages.clear();
    M::translate = 0;
    EXPECT_FALSE(M::interpret(typed)) << c.text;
    ASSERT_EQ(ui.messages.size(), 1u) << c.text;
    EXPECT_EQ(ui.messages[0].rfind(c.named, 0), 0u) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("The structure was left as it was."), std::string::npos);
    EXPECT_EQ(typed.cell, shown.cell);
    EXPECT_EQ(typed.atoms, shown.atoms);
    EXPECT_EQ(typed.list2, shown.list2);
    EXPECT_EQ(M::natom, 2);
    EXPECT_EQ(M::latom, 1);
    EXPECT_EQ(M::a(1), a1);
    EXPECT_EQ(M::tp(1, 1), tp1);
    EXPECT_EQ(M::pp(1, 1), 0.1f);
  }
  // Angles that leave no volume are named together.
  ParamFields flat = good;
  flat.cell = {"5", "5", "5", "120", "120", "120"};
  ui.messages.clear();
  EXPECT_FALSE(M::interpret(flat));
  EXPECT_EQ(ui.messages, std::vector<std::string>{
                             "The cell angles alpha, beta and gamma (120, 120, 120) leave the cell "
                             "no volume.\rThe structure was left as it was."});
  // What real cells hold, and the fields left empty or 0 for the defaults, are taken.
  for (const std::array<std::string, 6>& cell :
       {std::array<std::string, 6>{"10000", "0.5", "7", "60", "60", "60"},
        std::array<std::string, 6>{"", "0", "7", "", "0", "119.9"}}) {
    ParamFields ok = good;
    ok.cell = cell;
    ui.messages.clear();
    EXPECT_TRUE(M::interpret(ok));
    EXPECT_TRUE(ui.messages.empty());
  }
  EXPECT_EQ(M::a(1), 10.0f);
  EXPECT_EQ(M::a(7), 90.0f);
}

TEST_F(Interpret, ANameKeepsNoWhiteSpaceThroughTheWindow) {
  ParamFields f = cubic(text({"x, y, z"}), "", text({"C1\v 0.1 0.2 0.3", "O1\f\t0.4\t0.5\t0.6"}));
  readFields(f);
  EXPECT_EQ(M::chem(1), "C1");
  EXPECT_EQ(M::chem(2), "O1");
  showModel(f);
  readFields(f);
  EXPECT_EQ(M::chem(1), "C1");
  EXPECT_EQ(M::chem(2), "O1");
}

// Renaming, reordering, deleting or adding typed atom lines keeps every atom's thermal values and
// style with its name; a new name starts from nothing.
TEST_F(Interpret, ThermalValuesAndStylesFollowTheirNames) {
  ParamFields f = cubic(text({"x, y, z"}), "",
                        text({"C1, 0.1, 0.2, 0.3", "C2, 0.2, 0.2, 0.3", "C3, 0.3, 0.2, 0.3"}));
  readFields(f);
  for (int n = 1; n <= 3; ++n) {
    for (int j = 1; j <= 6; ++j) M::tp(j, n) = 0.01f * float(n) + 0.001f * float(j);
    M::tp(7, n) = 8;
    M::kind(n) = 20 + float(n);
  }
  f.atoms = text({"C3, 0.3, 0.2, 0.3", "N9, 0.5, 0.5, 0.5", "C1, 0.1, 0.2, 0.3"});
  readFields(f);
  ASSERT_EQ(M::natom, 3);
  EXPECT_FLOAT_EQ(M::tp(1, 1), 0.031f);
  EXPECT_EQ(M::kind(1), 23.0f);
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(M::tp(j, 2), 0.0f) << j;
  EXPECT_EQ(M::kind(2), 12.0f);
  EXPECT_FLOAT_EQ(M::tp(6, 3), 0.016f);
  EXPECT_EQ(M::tp(7, 3), 8.0f);
  EXPECT_EQ(M::kind(3), 21.0f);
}

// Atoms of one name each keep their own thermal values and style when the window's lines are
// read back, also after one of them was moved: the values of the first go to the first line of
// that name, not to both lines.
TEST_F(Interpret, AtomsOfOneNameKeepTheirOwnValuesAndStyles) {
  ParamFields f = twoAtomsOfOneName();
  const std::array<float, 8> first = valuesOf(2), second = valuesOf(4);
  ASSERT_NE(first, second);
  readFields(f);
  ASSERT_EQ(M::natom, 5);
  EXPECT_EQ(valuesOf(2), first);
  EXPECT_EQ(valuesOf(4), second);

  f.atoms = text({"C1, 0.1, 0.1, 0.1", "H1, 0.2, 0.1, 0.1", "O1, 0.3, 0.3, 0.3",
                  "H1, 0.45, 0.3, 0.3", "N1, 0.5, 0.5, 0.5"});
  readFields(f);
  ASSERT_EQ(M::natom, 5);
  EXPECT_EQ(valuesOf(2), first);
  EXPECT_EQ(valuesOf(4), second);
  EXPECT_EQ(M::pp(1, 4), 0.45f);
}

// New leaves a valid coefficient order; the drawing origin of a structure typed after New is
// the centre of its own atoms, set once.
TEST_F(Interpret, AStructureAfterNewHasItsOwnOrderAndOrigin) {
  ParamFields f = cubic(text({"x, y, z"}), "", text({"C1, 0.9, 0.9, 0.9"}));
  readFields(f);
  M::orgn(1) = M::orgn(2) = M::orgn(3) = 0.9f;
  M::newStructure(f);
  EXPECT_EQ(M::aniso, "11 22 33 12 13 23 ");
  readFields(f);  // no atom yet: no origin to take
  f = cubic(text({"x, y, z"}), "", text({"C1, 0.1, 0.2, 0.3", "C2, 0.3, 0.4, 0.1"}));
  readFields(f);
  EXPECT_FLOAT_EQ(M::orgn(1), 0.2f);
  EXPECT_FLOAT_EQ(M::orgn(2), 0.3f);
  EXPECT_FLOAT_EQ(M::orgn(3), 0.2f);
  f.atoms = text({"C1, 0.5, 0.5, 0.5"});
  readFields(f);
  EXPECT_FLOAT_EQ(M::orgn(1), 0.2f);  // later readings leave the origin to the user
}

/// The distance in Å from atom `from` to atom `to` under symmetry element `element`.
double imageDistance(std::int64_t from, std::int64_t to, std::int64_t element) {
  kelvaro::Vec3 p, q, d;
  M::atomcoord(M::designatorCode(from), p);
  M::atomcoord(M::designatorCode(to, element), q);
  M::difv(q, p, d);
  return std::sqrt(double(M::vmaav(d, d)));
}

// Opening the window shows each translation to three decimals; closing it reads them back. The
// structure must come back as it was, and so must a Save of it.
TEST_F(Interpret, TranslationsComeBackWholeThroughTheWindow) {
  ParamFields f = cell({"10", "10", "60", "90", "90", "120"},
                       text({"x,y,z", "-y,x-y,z+1/3", "-x+y,-x,z+2/3", "-x,-y,z+1/2",
                             "y,-x+y,z+5/6", "x-y,x,z+1/6"}),
                       "", text({"C1, 0.1, 0.2, 0.05", "C2, 0.3, 0.1, 0.07"}));
  readFields(f);
  ASSERT_EQ(M::nsym, 6);
  EXPECT_NEAR(imageDistance(1, 1, 6), 10.14889, 1e-4);
  for (int round = 1; round <= 2; ++round) {
    ParamFields shown = f;
    showModel(shown);
    EXPECT_EQ(M::textLines(shown.symmetry)[5], "+x-y,+x,.167+z");
    readFields(shown);
    EXPECT_NEAR(imageDistance(1, 1, 6), 10.14889, 1e-4) << round;
    const float thirds[] = {0,    float(1.0 / 3), float(2.0 / 3),
                            0.5f, float(5.0 / 6), float(1.0 / 6)};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(M::ts(3, n), thirds[n - 1]) << n;
    f = shown;
  }
}

// One centring translation, typed as fractions or as decimals, makes exact centred elements. An R
// centring is not its own inverse: its second multiple, 1/3,2/3,2/3, comes from the centred
// elements, and the 18 elements of R-3 are there after one Interpret.
TEST_F(Interpret, CenteringReadsFractionsAndDecimalsExactly) {
  const char* centerings[] = {"2/3,1/3,1/3", ".666667,.333333,.333333", ".667 .333 .333",
                              "2/3 1/3 1/3", "-1/3,1/3,-2/3"};
  for (const char* centering : centerings) {
    M::reset();
    ParamFields f =
        cell({"10", "10", "40", "90", "90", "120"},
             text({"x,y,z", "-y,x-y,z", "-x+y,-x,z", "-x,-y,-z", "y,-x+y,-z", "x-y,x,-z"}),
             centering, text({"C1, 0.1, 0.2, 0.05"}));
    readFields(f);
    ASSERT_EQ(M::nsym, 18) << centering;
    EXPECT_EQ(M::textLines(f.symmetry)[6], ".667+x,.333+y,.333+z") << centering;
    EXPECT_EQ(M::textLines(f.symmetry)[12], ".333+x,.667+y,.667+z") << centering;
    EXPECT_EQ(M::ts(1, 7), float(2.0 / 3)) << centering;
    EXPECT_EQ(M::ts(3, 7), float(1.0 / 3)) << centering;
    EXPECT_EQ(M::ts(1, 13), float(1.0 / 3)) << centering;
    EXPECT_EQ(M::ts(3, 13), float(2.0 / 3)) << centering;
    EXPECT_NEAR(imageDistance(1, 1, 7), 14.52966, 1e-4) << centering;
    // No centred image falls on its atom.
    for (std::int64_t n = 7; n <= 18; ++n)
      EXPECT_GT(imageDistance(1, 1, n), 1.0) << centering << " element " << n;
    // The elements written back, read again with the centring, are the same 18.
    const std::string shown = f.symmetry;
    readFields(f);
    EXPECT_EQ(M::nsym, 18) << centering;
    EXPECT_EQ(f.symmetry, shown) << centering;
  }
}

// A value typed where a number belongs and that is none would be drawn from its leading digits,
// or as 0: the reading is refused naming it, and the structure, ellipsoids included, stays.
TEST_F(Interpret, TypedValuesThatAreNotNumbersAreRefusedByName) {
  ParamFields f = cell({"10", "10", "60", "90", "90", "120"}, text(p61), "",
                       text({"C1, 0.1, 0.2, 0.05", "C2, 0.3, 0.1, 0.07"}));
  readFields(f);
  for (int j = 1; j <= 6; ++j) M::tp(j, 2) = j <= 3 ? 0.02f * float(j) : 0.001f;
  M::tp(7, 2) = 8;
  M::therm();
  ParamFields good = f;
  showModel(good);
  const std::string forms =
      "\rAn atom line gives name, x, y, z with commas, as C1, 0.1, 0.2, 0.3, or is a CIF row, as "
      "C1 C 0.1 0.2 0.3 0.02.";
  const std::string kept = "\rThe structure was left as it was.";
  struct Case {
    int field;  // cell field 0..5, or -1 for a third atom line
    const char* text;
    std::string message;
  };
  auto atomLine = [&](const char* line, const char* why) {
    return Case{-1, line,
                "The atom line 3, \"" + std::string(line) + "\", cannot be read: " + why + "." +
                    forms + kept};
  };
  const std::vector<Case> cases = {
      {1, "abc", "The cell edge b (abc) is not a number." + kept},
      {0, "9,3", "The cell edge a (9,3) is not a number." + kept},
      {4, "1/4", "The cell angle beta (1/4) is not a number." + kept},
      {2, "60 A", "The cell edge c (60 A) is not a number." + kept},
      atomLine("C7, 0.1, abc, 0.3", "its y coordinate, abc, is not a number"),
      atomLine("C8, 0.1, 0.2", "it gives no z coordinate"),
      atomLine("C8, 0.1, , 0.2", "it gives no y coordinate"),
      atomLine("C9, 0.3x, 0.1, 0.2", "its x coordinate, 0.3x, is not a number"),
      atomLine("C9, 1/4x, 0.1, 0.2", "its x coordinate, 1/4x, is not a number"),
      atomLine("C3 0.4 0.4 0.4 0.05",
               "it has more than a name, x, y and z separated by blanks, so it reads as a CIF "
               "row, yet its type symbol, 0.4, is a number"),
      atomLine("C3 C 0.4 0.4 abc 0.05", "its z coordinate, abc, is not a number"),
      atomLine("C3 C 0.4 0.4 0.4 0.05x", "its isotropic U, 0.05x, is not a number"),
      // A decimal comma would make the row a comma line, which then lacks its coordinates.
      atomLine("C3 C 0.4 0.4 0.4 0,05",
               "it holds a decimal comma in 0,05, where numbers take a point, as 0.05"),
      atomLine("C3 C 0.4 0.4", "it gives no z coordinate"),
  };
  const float ev = M::ev(1, 2), pa = M::pa(1, 1, 2);
  for (const Case& c : cases) {
    ParamFields typed = good;
    if (c.field >= 0)
      typed.cell[std::size_t(c.field)] = c.text;
    else
      typed.atoms = good.atoms + c.text;
    const ParamFields shown = typed;
    ui.messages.clear();
    M::translate = 0;
    EXPECT_FALSE(M::interpret(typed)) << c.text;
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(typed.cell, shown.cell);
    EXPECT_EQ(typed.atoms, shown.atoms);
    EXPECT_EQ(typed.list2, shown.list2);
    EXPECT_EQ(M::natom, 2);
    EXPECT_EQ(M::nsym, 6);
    EXPECT_EQ(M::a(3), 60.0f);
    EXPECT_EQ(M::pp(3, 2), 0.07f);
    EXPECT_EQ(M::tp(2, 2), 0.04f);
    EXPECT_EQ(M::ev(1, 2), ev);
    EXPECT_EQ(M::pa(1, 1, 2), pa);
  }
}

// A standard uncertainty is dropped and a fraction read as its value, as the CIF import reads
// them; ? and . in a CIF row keep their meaning of no value.
TEST_F(Interpret, UncertaintiesAndFractionsReadAsTheirNumbers) {
  ParamFields f = cell({"10.234(3)", "10", "60", "90.0(1)", "90", "120"}, text(p61), "",
                       text({"C1, 1/4, 0.12(3), -3/4", "C2 C 1/2 0.3(1) 0.07 0.021(2) Uani 1",
                             "C3 C 0.1 0.2 0.3 ? Uiso .", "C4 0.5 1/3 0.25"}));
  ui.messages.clear();
  M::translate = 0;
  ASSERT_TRUE(M::interpret(f));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(M::a(1), 10.234f);
  EXPECT_EQ(M::a(7), 90.0f);
  ASSERT_EQ(M::natom, 4);
  const float expected[4][3] = {{0.25f, 0.12f, -0.75f},
                                {0.5f, 0.3f, 0.07f},
                                {0.1f, 0.2f, 0.3f},
                                {0.5f, float(1.0 / 3), 0.25f}};
  for (std::int64_t n = 1; n <= 4; ++n)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(M::pp(j, n), expected[n - 1][j - 1]) << n << j;
  EXPECT_EQ(M::tp(1, 2), 0.021f);
  EXPECT_EQ(M::tp(1, 3), 0.0f);
  EXPECT_EQ(M::tp(7, 3), 6);
}

// A symmetry line read to a row without x, y or z would flatten every image onto a plane: the
// reading is refused naming the line. Where the meaning is plain the line is read as meant.
TEST_F(Interpret, SymmetryLinesThatMakeNoElementAreRefused) {
  ParamFields f = cubic(text({"x, y, z", "-x, -y, -z"}), "", text({"C1, 0.1, 0.2, 0.05"}));
  readFields(f);
  ASSERT_EQ(M::nsym, 2);
  const ParamFields good = f;
  struct Case {
    const char* line;
    const char* message;  // empty: read as meant
  };
  const Case cases[] = {
      {"-x,-y", "The symmetry line 2, \"-x,-y\", is not a symmetry element"},
      {"x;y;z", "The symmetry line 2, \"x;y;z\", is not a symmetry element"},
      {"xyz", "The symmetry line 2, \"xyz\", is not a symmetry element"},
      {"x, x, z", "The symmetry line 2, \"x, x, z\", is not a symmetry element"},
      {"x+1/2, z", "The symmetry line 2, \"x+1/2, z\", is not a symmetry element"},
      {"-x,-y,-z; x,y,z", "The symmetry line 2, \"-x,-y,-z; x,y,z\", is not a symmetry element"},
      {"-x -y -z x", "The symmetry line 2, \"-x -y -z x\", is not a symmetry element"},
      {"-x,-y,-z,", ""},
      {"- x - y - z", ""},
      {"1 -x,-y,-z", ""},
      {"- x, -y, - z", ""},
      {"2 '-x, -y, -z'", ""},
  };
  for (const Case& c : cases) {
    ParamFields typed = good;
    typed.symmetry = text({"x, y, z", c.line});
    const ParamFields shown = typed;
    ui.messages.clear();
    M::translate = 0;
    const bool read = M::interpret(typed);
    if (*c.message == 0) {
      EXPECT_TRUE(read) << c.line;
      EXPECT_TRUE(ui.messages.empty()) << c.line;
      EXPECT_EQ(M::matsym(2), "-x,-y,-z") << c.line;
      continue;
    }
    EXPECT_FALSE(read) << c.line;
    ASSERT_EQ(ui.messages.size(), 1u) << c.line;
    EXPECT_EQ(ui.messages[0].rfind(c.message, 0), 0u) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("The structure was left as it was."), std::string::npos);
    EXPECT_EQ(typed.symmetry, shown.symmetry);
    EXPECT_EQ(typed.list1, good.list1);
    EXPECT_EQ(M::nsym, 2);
    EXPECT_EQ(M::matsym(2), "-x,-y,-z");
  }
}

// Operators copied from papers, PDF files and refinement files: a minus sign or a dash reads as
// the minus it stands for, typographic quotes and primes as quotes, a blank that does not break as
// a blank, and a leading keyword is passed over; any other character that is no part of an
// element refuses the line naming it, where it was read past into another element.
TEST_F(Interpret, PastedSymmetryLinesReadAsMeantOrNameTheirCharacter) {
  ParamFields f = cubic(text({"x, y, z"}), "", text({"C1, 0.1, 0.2, 0.05"}));
  readFields(f);
  const ParamFields good = f;
  struct Case {
    const char* line;
    const char* element;  // empty: refused, naming `character`
    const char* character;
  };
  const Case cases[] = {
      {"-x, y, z\u22121/4", "-x,+y,.750+z", ""},         // a Unicode minus
      {"x+1/2, y, z\u20131/4", ".500+x,+y,.750+z", ""},  // an en dash
      {"\u2013x, \u2014y, z", "-x,-y,+z", ""},           // an en and an em dash
      {"SYMM -X+Y, Y, -Z", "-x+y,+y,-z", ""},            // a refinement-file instruction
      {"symop 1/2+x, -y, z", ".500+x,-y,+z", ""},
      {"\u2018x, -y, z+1/2\u2019", "+x,-y,.500+z", ""},  // typographic quotes
      {"-x\u2032, y\u2032, -z\u2032", "-x,+y,-z", ""},   // primes
      {"-x,\u00A0-y,\u00A0z", "-x,-y,+z", ""},           // blanks that do not break
      {"x+\u00BD, y+\u00BD, z", "", "\"\u00BD\" (U+00BD)"},
      {"x\u0304, y+1/2, z\u0304", "", "\"\u0304\" (U+0304)"},  // combining bars
      {"x, y, z (2)", "", "\"(\""},
      {"x: y: z", "", "\":\""},
      {"x, y, z\x01", "", "the control character U+0001"},
  };
  for (const Case& c : cases) {
    ParamFields typed = good;
    typed.symmetry = text({"x, y, z", c.line});
    ui.messages.clear();
    const std::string before = M::matsym(1) + ";" + std::to_string(M::nsym);
    M::translate = 0;
    const bool read = M::interpret(typed);
    if (*c.element != 0) {
      EXPECT_TRUE(read) << c.line;
      EXPECT_TRUE(ui.messages.empty()) << c.line;
      ASSERT_EQ(M::nsym, 2) << c.line;
      EXPECT_EQ(M::matsym(2), c.element) << c.line;
      continue;
    }
    EXPECT_FALSE(read) << c.line;
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"The symmetry line 2, \"" + std::string(c.line) +
                                       "\", is not a symmetry element: it holds " + c.character +
                                       ", which is no part of one, such as -x, y+1/2, -z.\r"
                                       "The structure was left as it was."})
        << c.line;
    EXPECT_EQ(M::matsym(1) + ";" + std::to_string(M::nsym), before) << c.line;
  }
}

// A centring is applied to the centred elements too, until it gives no new one: R 3 typed as its
// three rotations with 2/3,1/3,1/3 has its nine elements after one Interpret, and the nine
// written back, read again with the centring, stay nine. C and I centrings give what they gave.
TEST_F(Interpret, ACentringIsAppliedUntilItGivesNoNewElement) {
  struct Case {
    std::vector<std::string> elements;
    const char* centering;
    std::int64_t count;
  };
  const Case cases[] = {
      {{"x,y,z", "-y,x-y,z", "-x+y,-x,z"}, "2/3,1/3,1/3", 9},
      {{"x,y,z", "-y,x-y,z", "-x+y,-x,z"}, ".6667 .3333 .3333", 9},
      {{"x,y,z", "-x,-y,-z"}, ".5 .5 0", 4},
      {{"x,y,z", "-x,y,-z"}, "1/2,1/2,1/2", 4},
  };
  for (const Case& c : cases) {
    M::reset();
    ParamFields f = cell({"10", "10", "40", "90", "90", "120"}, text(c.elements), c.centering,
                         text({"C1, 0.1, 0.2, 0.05"}));
    readFields(f);
    EXPECT_EQ(M::nsym, c.count) << c.centering;
    EXPECT_EQ(M::textLines(f.symmetry).size(), std::size_t(c.count)) << c.centering;
    readFields(f);
    EXPECT_EQ(M::nsym, c.count) << c.centering;
  }
}

// Pasted atom-site rows: the ADP type says whether the value is a U or a B, as the CIF import
// reads it (a U above 0.2 stays a U); a row without one is read as before. A site of unknown place
// and a value with a decimal comma are refused naming them.
TEST_F(Interpret, AtomSiteRowsReadTheirAdpTypeOrAreRefusedNamingTheValue) {
  struct Case {
    const char* line;
    double radius;        // the rms radius of the atom read, or
    const char* problem;  // why the line is refused
  };
  const double b = std::sqrt(1 / M::eightPiSquared);  // the radius of a B of 1
  const Case cases[] = {
      {"O1W O 0.1 0.2 0.3 0.25(2) Uiso 1 1 d . . .", 0.5, ""},
      {"Si1 Si 0.1 0.2 0.3 0.15 Biso 1", b * std::sqrt(0.15), ""},
      {"C1 C 0.1 0.2 0.3 0.03 Uani 1 1 d . . .", std::sqrt(0.03), ""},
      {"C2 C 0.1 0.2 0.3 3.0 Bani 1", b * std::sqrt(3.0), ""},
      {"C3 C 0.1 0.2 0.3 0.25 uiso 1", 0.5, ""},
      {"C4 C 0.1 0.2 0.3 0.25", b * std::sqrt(0.25), ""},  // no ADP type: as the atom holds it
      {"C5 C 0.1 0.2 0.3 0.03 . 1", std::sqrt(0.03), ""},
      {"C6,0,0,0", 0.2, ""},  // the comma form, without thermal values
      {"O2 O ? ? ? 0.02 Uiso 1", 0, "its x coordinate, ?, is unknown, so the atom has no place"},
      {"O3 O 0.1 . 0.3 0.02 Uiso 1", 0,
       "its y coordinate, ., is unknown, so the atom has no place"},
      {"O1 O 0,3 0,35 0,45", 0,
       "it holds a decimal comma in 0,3, where numbers take a point, as 0.3"},
      {"O1 O 0.3 0.35 0.45 0,025", 0,
       "it holds a decimal comma in 0,025, where numbers take a point, as 0.025"},
      {"O1\t0,3\t0,35\t0,45", 0,
       "it holds a decimal comma in 0,3, where numbers take a point, as 0.3"},
  };
  for (const Case& c : cases) {
    M::reset();
    ParamFields f = cubic(text({"x, y, z"}), "", text({"N1, 0.5, 0.5, 0.5", c.line}));
    ui.messages.clear();
    M::translate = 0;
    const bool read = M::interpret(f);
    if (*c.problem == 0) {
      EXPECT_TRUE(read) << c.line;
      ASSERT_EQ(M::natom, 2) << c.line;
      EXPECT_NEAR(M::ev(1, 2), c.radius, 1e-6) << c.line;
      // Shown in the window and read back, the atom keeps its radius.
      showModel(f);
      readFields(f);
      EXPECT_NEAR(M::ev(1, 2), c.radius, 1e-5) << c.line;
      EXPECT_TRUE(ui.messages.empty()) << c.line;
      continue;
    }
    EXPECT_FALSE(read) << c.line;
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"The atom line 2, \"" + std::string(c.line) +
                                       "\", cannot be read: " + c.problem + ".\r" +
                                       M::atomLineForms + "\rThe structure was left as it was."})
        << c.line;
  }
}

// Anisotropic values typed in Thermal Parameters stand over the isotropic U of an atom-site row,
// as an imported file's anisotropic rows do; an atom without them takes its row's U.
TEST_F(Interpret, AnisotropicValuesStandOverTheUOfAnAtomSiteRow) {
  ParamFields f = cubic(
      text({"x, y, z"}), "",
      text({"C1 C 0.1 0.2 0.3 0.03 Uani 1 1 d . . .", "C2 C 0.3 0.2 0.1 0.04 Uani 1 1 d . . ."}));
  readFields(f);
  ASSERT_TRUE(M::readThermalRows("C1 0.02 0.03 0.04 0 0 0 8", "9", true));
  const std::array<float, 8> c1 = valuesOf(1);
  readFields(f);  // Interpret, and the closing of the window
  EXPECT_EQ(valuesOf(1), c1);
  EXPECT_EQ(M::tp(7, 1), 8);
  EXPECT_FLOAT_EQ(M::tp(1, 2), 0.04f);
  EXPECT_EQ(M::tp(7, 2), 6);
  // The U of a row whose atom has none is read again when it is edited.
  f.atoms = text({"C1 C 0.1 0.2 0.3 0.03 Uani 1 1 d . . .", "C2 C 0.3 0.2 0.1 0.05 Uani 1"});
  readFields(f);
  EXPECT_FLOAT_EQ(M::tp(1, 2), 0.05f);
  EXPECT_EQ(valuesOf(1), c1);
}

// Atom-site rows pasted from a B column keep the ADP type their sites were refined with: when
// most of the values of the rows whose ADP type says U are above 1 Å², those rows are read as B,
// and the reading says so once. Otherwise a U is a U, large ones included.
TEST_F(Interpret, RowsOfABColumnWhoseAdpTypeSaysUAreReadAsB) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<double> radii;  // of the atoms, in order
    const char* said;           // whose ADP type the note names, or "" for no note
  };
  const double b = std::sqrt(1 / M::eightPiSquared);  // the radius of a B of 1
  const char* const as1 = "As1 As 0.5360(3) -0.12252(7) 0.2545(3) 4.37(6) Uani 1 1 d . . .";
  const Case cases[] = {
      {{as1}, {b * std::sqrt(4.37)}, "As1"},
      {{as1, "As2 As 0.1 0.2 0.3 3.9(1) Uiso 1 1 d . . ."},
       {b * std::sqrt(4.37), b * std::sqrt(3.9)},
       "As1 and 1 more row"},
      // B-sized rows of a B column, one of them below 1; a Biso row, a row without an ADP type
      // and a comma line among them read as they always do.
      {{as1, "C9 C -.1931(1) -.1682(1) -.6921(1) 1.7(1) Uani", "O1 O 0.1 0.2 0.3 0.9(1) Uani 1",
        "H9 H -.2 -.1 -.6 2.0 Uiso 1 1 calc R", "Si1 Si 0.3 0.3 0.3 3.0 Biso 1",
        "C10 C 0.4 0.4 0.4 0.15", "N1, 0.5, 0.5, 0.5, 0.03"},
       {b * std::sqrt(4.37), b * std::sqrt(1.7), b * std::sqrt(0.9), b * std::sqrt(2.0),
        b * std::sqrt(3.0), std::sqrt(0.15), std::sqrt(0.03)},
       "As1 and 3 more rows"},
      // A disordered solvent's large U among ordinary ones.
      {{"C1 C 0.1 0.2 0.3 0.041(2) Uani 1 1 d . . .", "C2 C 0.3 0.2 0.1 0.038(2) Uani 1 1 d . . .",
        "Cl2 Cl -0.0212(3) 0.3735(22) -0.1990(7) 0.969(17) Uani 1 d . ."},
       {std::sqrt(0.041), std::sqrt(0.038), std::sqrt(0.969)},
       ""},
      // A run of disordered atoms mostly above 0.2, yet below 1.
      {{"C177 C 0.1 0.2 0.3 0.216(7) Uani 1 1 d . . .",
        "H177 H 0.15 0.25 0.3 0.259 Uiso 1 1 calc R", "C178 C 0.3 0.2 0.1 0.05 Uani 1"},
       {std::sqrt(0.216), std::sqrt(0.259), std::sqrt(0.05)},
       ""},
      // Half above 1 is not most.
      {{"C1 C 0.1 0.2 0.3 1.5 Uiso 1", "C2 C 0.3 0.2 0.1 0.03 Uiso 1"},
       {std::sqrt(1.5), std::sqrt(0.03)},
       ""},
  };
  for (const Case& c : cases) {
    M::reset();
    ParamFields f = cubic(text({"x, y, z"}), "", text(c.rows));
    const std::string rows = c.rows.front() + " ...";
    const auto radiiRead = [&](const char* when) {
      ASSERT_EQ(M::natom, static_cast<std::int64_t>(c.radii.size())) << rows << when;
      for (std::size_t k = 0; k < c.radii.size(); ++k)
        EXPECT_NEAR(M::ev(1, std::int64_t(k) + 1), c.radii[k], 1e-5) << rows << when << k;
    };
    ui.messages.clear();
    M::translate = 0;
    ASSERT_TRUE(M::interpret(f)) << rows;
    radiiRead("");
    std::vector<std::string> said;
    if (*c.said != 0)
      said.push_back(
          "The isotropic values of the atom-site rows were read as B (Å²): most are above 1 Å², "
          "which no U is, though the ADP type of " +
          std::string(c.said) + " says U.");
    EXPECT_EQ(ui.messages, said) << rows;
    // Read again, as Interpret and then closing the window do, and shown and read back: the
    // atoms keep their values, and the note is not said again.
    ui.messages.clear();
    readFields(f);
    radiiRead(" read again");
    showModel(f);
    readFields(f);
    radiiRead(" shown and read back");
    EXPECT_TRUE(ui.messages.empty()) << rows;
  }
}

// A cell field is read one way, for the check and for the cell alike: what the window writes
// back reads again to the same cell.
TEST_F(Interpret, ACellFieldHasOneReading) {
  ParamFields f = cubic(text({"x, y, z"}), "", text({"C1, 0.1, 0.2, 0.05"}));
  f.cell = {"\n10", "10\r\n", "10", " \n12", "2", "11"};
  ui.messages.clear();
  M::translate = 0;
  ASSERT_TRUE(M::interpret(f));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(M::a(1), 10.0f);
  EXPECT_EQ(M::a(7), 12.0f);
  ParamFields shown = f;
  showModel(shown);
  EXPECT_EQ(shown.cell[3], "12.0000");
  M::translate = 0;
  EXPECT_TRUE(M::interpret(shown));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(M::a(7), 12.0f);
  // Angles that leave no volume are refused however the field holds them.
  f.cell = {"10", "10", "10", " \n90", "2", "11"};
  M::translate = 0;
  EXPECT_FALSE(M::interpret(f));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("The cell angles alpha, beta and gamma (90, 2, 11)", 0), 0u);
}

class MoveH : public ModelTest {};

TEST_F(MoveH, HydrogenLinesComeLastInTheirOrder) {
  struct Case {
    std::vector<std::string> before, after;
  };
  const Case cases[] = {
      {{"C1, 0.1, 0.1, 0.1", "H1, 0.2, 0.2, 0.2", "O1, 0.3, 0.3, 0.3", "H2, 0.4, 0.4, 0.4",
        "N1, 0.5, 0.5, 0.5"},
       {"C1, 0.1, 0.1, 0.1", "O1, 0.3, 0.3, 0.3", "N1, 0.5, 0.5, 0.5", "H1, 0.2, 0.2, 0.2",
        "H2, 0.4, 0.4, 0.4"}},
      {{"Hg1, 0.1, 0.1, 0.1", "  C1,   0.2, 0.2, 0.2", "h3, 0.3, 0.3, 0.3"},
       {"C1, 0.2, 0.2, 0.2", "Hg1, 0.1, 0.1, 0.1", "h3, 0.3, 0.3, 0.3"}},
      {{"H1, 0.1, 0.1, 0.1", "H2, 0.2, 0.2, 0.2"}, {"H1, 0.1, 0.1, 0.1", "H2, 0.2, 0.2, 0.2"}},
  };
  for (const Case& c : cases) {
    ParamFields f = cubic(text({"x, y, z"}), "", text(c.before));
    M::moveHToEnd(f);
    EXPECT_EQ(f.atoms, text(c.after));
    ASSERT_EQ(M::natom, static_cast<std::int64_t>(c.after.size()));
    EXPECT_EQ(M::chem(M::natom), c.after.back().substr(0, c.after.back().find(',')));
  }
}

TEST_F(MoveH, AtomLinesAfterABlankLineMoveToo) {
  ParamFields f = cubic(text({"x, y, z"}), "",
                        text({"H1, 0.1, 0.1, 0.1", "C1, 0.2, 0.2, 0.2", "", "H9, 0.9, 0.9, 0.9",
                              " ", "O1, 0.3, 0.3, 0.3"}));
  M::moveHToEnd(f);
  EXPECT_EQ(f.atoms, text({"C1, 0.2, 0.2, 0.2", "O1, 0.3, 0.3, 0.3", "H1, 0.1, 0.1, 0.1",
                           "H9, 0.9, 0.9, 0.9"}));
  ASSERT_EQ(M::natom, 4);
  EXPECT_EQ(M::chem(4), "H9");

  f.atoms = text({"", "C1, 0.1, 0.1, 0.1"});
  M::moveHToEnd(f);
  EXPECT_EQ(f.atoms, text({"C1, 0.1, 0.1, 0.1"}));
  EXPECT_EQ(M::natom, 1);
}

// Each atom keeps its thermal values and style, and a selected atom stays the same atom.
TEST_F(MoveH, AtomsCarryTheirValuesStylesAndSelections) {
  ParamFields f = cubic(
      text({"x, y, z", "-x, -y, -z"}), "",
      text({"H1, 0.1, 0.1, 0.1", "C1, 0.2, 0.2, 0.2", "H2, 0.3, 0.3, 0.3", "O1, 0.4, 0.4, 0.4"}));
  readFields(f);
  giveEachAtomValuesAndStyle();
  M::tp(1, 3) = 0.05f;
  M::tp(7, 3) = 6;
  M::latom = 3;
  M::atomsid(1) = 155501;  // H1
  M::atomsid(2) = 455602;  // O1 translated along b, element 2
  M::atomsid(3) = 2;       // C1
  showModel(f);
  M::moveHToEnd(f);
  const char* order[] = {"C1", "O1", "H1", "H2"};
  const std::int64_t was[] = {2, 4, 1, 3};
  for (std::int64_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(M::chem(n), order[n - 1]);
    const std::int64_t old = was[n - 1];
    EXPECT_EQ(M::kind(n), float(10 * old + 1)) << order[n - 1];
    if (old == 3) {
      EXPECT_EQ(M::tp(7, n), 6.0f);
      EXPECT_EQ(M::tp(1, n), 0.05f);
    } else {
      EXPECT_EQ(M::tp(7, n), 8.0f);
      EXPECT_EQ(M::tp(6, n), 0.01f * float(old) + 0.006f) << order[n - 1];
    }
  }
  ASSERT_EQ(M::latom, 3);
  EXPECT_EQ(M::atomsid(1), 355501);
  EXPECT_EQ(M::atomsid(2), 255602);
  EXPECT_EQ(M::atomsid(3), 1);
}

// Both atoms of one name go to the end with their own values and styles, and a selected atom of
// either still names the atom it named, where it stood.
TEST_F(MoveH, AtomsOfOneNameKeepTheirValuesStylesAndSelections) {
  ParamFields f = twoAtomsOfOneName();
  const std::int64_t codes[] = {M::designatorCode(4, 2, 0, 1, 0), 2, M::designatorCode(3)};
  M::latom = 3;
  std::array<std::array<float, 8>, 3> values{};
  std::array<kelvaro::Vec3, 3> at{};
  for (std::int64_t k = 1; k <= 3; ++k) {
    const std::int64_t code = codes[k - 1];
    M::atomsid(k) = code;
    M::atomcoord(code, at[std::size_t(k - 1)]);
    for (int j = 1; j <= 3; ++j) M::atoms(j, k) = at[std::size_t(k - 1)](j);
    values[std::size_t(k - 1)] = valuesOf(M::atomlist(code));
  }
  const std::array<float, 8> first = valuesOf(2), second = valuesOf(4);

  M::moveHToEnd(f);
  ASSERT_EQ(M::natom, 5);
  const char* order[] = {"C1", "O1", "N1", "H1", "H1"};
  for (std::int64_t n = 1; n <= 5; ++n) EXPECT_EQ(M::chem(n), order[n - 1]) << n;
  EXPECT_EQ(M::pp(1, 4), 0.2f);
  EXPECT_EQ(M::pp(1, 5), 0.4f);
  EXPECT_EQ(valuesOf(4), first);
  EXPECT_EQ(valuesOf(5), second);
  ASSERT_EQ(M::latom, 3);
  EXPECT_EQ(M::atomsid(1), M::designatorCode(5, 2, 0, 1, 0));
  EXPECT_EQ(M::atomsid(2), 4);
  EXPECT_EQ(M::atomsid(3), M::designatorCode(2));
  for (std::int64_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(valuesOf(M::atomlist(M::atomsid(k))), values[std::size_t(k - 1)])
        << "selected atom " << k;
    kelvaro::Vec3 p;
    M::atomcoord(M::atomsid(k), p);
    for (int j = 1; j <= 3; ++j) {
      EXPECT_FLOAT_EQ(p(j), at[std::size_t(k - 1)](j)) << "selected atom " << k << ", " << j;
      EXPECT_FLOAT_EQ(M::atoms(j, k), p(j)) << "selected atom " << k << ", " << j;
    }
  }
}

// A reading refused for another field (here an impossible cell angle) reorders nothing: the
// selected atoms keep naming the atoms they named.
TEST_F(MoveH, ARefusedReadingLeavesTheSelectedAtomsAsTheyWere) {
  ParamFields f = cubic(text({"x, y, z"}), "", text({"H1, 0.1, 0.1, 0.1", "C1, 0.2, 0.2, 0.2"}));
  readFields(f);
  M::latom = 2;
  M::atomsid(1) = 155501;  // H1
  M::atomsid(2) = 2;       // C1
  for (const char* angle : {"200", "1e39"}) {
    f.cell[3] = angle;
    M::moveHToEnd(f);
    EXPECT_EQ(ui.messages.size(), 1u) << angle;
    ui.messages.clear();
    EXPECT_EQ(M::chem(1), "H1");
    ASSERT_EQ(M::latom, 2);
    EXPECT_EQ(M::atomsid(1), 155501) << angle;
    EXPECT_EQ(M::atomsid(2), 2) << angle;
  }
}

}  // namespace
