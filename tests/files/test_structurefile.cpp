/*
 * Checks how the structure text format is read and written. M::openText fills the model's globals
 * from a text, M::structureText writes them back, and M::open, M::save and M::writeStructureFile
 * do the same with files on disk. Most tests start from the fixture file, change one line or
 * section with StructureSections or withLine, load the result, and compare the globals, the
 * messages the recording ui collected and the calls it saw. A refused text must leave the
 * structure in memory, its file name and the ui calls as they were; tests check this with
 * structureText or loadedModel taken before and after. A save followed by a load must give the
 * same text or model back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/cifimport.h"
#include "files/structurefile.h"
#include "files_test_support.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/interpret.h"
#include "model/selection.h"
#include "model/symmetry.h"
#include "model/text.h"
#include "support/structure_sections.h"

namespace {

using namespace files_test;
using kelvaro::test::StructureSections;

// Read once; every test builds its variants from this text and never from a file of its own.
const std::string fixture = dataFile("files_fixture.zrv");

/// The fixture with line `n` of a section replaced (0: its heading).
std::string fixtureWith(std::string_view section, std::size_t n, const std::string& replacement) {
  // Only the one line differs from the fixture, so a case tests nothing else. Line numbers count
  // within the section, with 0 being its heading.
  return kelvaro::test::withLine(fixture, section, n, replacement);
}

/// The fixture with its title replaced.
std::string fixtureTitled(const std::string& title) {
  // The title is written as the file's first line, before any section heading.
  StructureSections file(fixture);
  file.title() = title;
  return file.text();
}

/// Equal line for line, except the reference vector rows, which agree to single precision. The
/// ellipsoids written after the scale factors are left out where `expected` has none.
void expectSameFile(const std::string& actual, const std::string& expected) {
  // Compared as line lists, so a missing or extra line shows up as a size mismatch before any
  // line-by-line difference.
  std::vector<std::string> a = lines(actual);
  const std::vector<std::string> e = lines(expected);
  // When the expected text has no ellipsoid section, everything from that heading on is dropped
  // from the actual text. If the actual text has none either, find gives end() and nothing is
  // erased.
  if (std::find(e.begin(), e.end(), "Ellipsoid radii and axes") == e.end())
    a.erase(std::find(a.begin(), a.end(), "Ellipsoid radii and axes"), a.end());
  ASSERT_EQ(a.size(), e.size());
  // The three reference vector rows follow the origin.
  const std::size_t refvLine = StructureSections(expected).index("Origin and rotation matrix", 2);
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i >= refvLine && i < refvLine + 3) {
      // Each vector row holds three fields of 13 characters. Each field is parsed from its own
      // offset and matched to 2e-8, because values written from single-precision floats may differ
      // in their last digits.
      for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(kelvaro::val(a[i].substr(k * 13)), kelvaro::val(e[i].substr(k * 13)), 2e-8)
            << "line " << i + 1;
      continue;
    }
    EXPECT_EQ(a[i], e[i]) << "line " << i + 1;
  }
}

class StructureFile : public FilesTest {};

// The first save may differ from the fixture only in the reference vector digits. The second save
// is compared with the first, so a saved file must read back to itself.
TEST_F(StructureFile, SavedLoadedAndSavedAgainGivesTheSameFile) {
  ASSERT_TRUE(M::openText(fixture, "fixture.zrv"));
  const std::string first = M::structureText();
  expectSameFile(first, fixture);
  // Reloading the saved text instead of the fixture checks that Save writes what Load reads.
  ASSERT_TRUE(M::openText(first, "fixture.zrv"));
  expectSameFile(M::structureText(), first);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StructureFile, SavedEllipsoidAxesAreTakenWhereTheThermalValuesLeaveThemOpen) {
  // N1 (atom 3) is a sphere and S1 (atom 1) an ellipsoid of three different radii. Both get
  // their axes turned round before the save: any frame suits the sphere, none but its own the
  // ellipsoid.
  ASSERT_TRUE(M::openText(fixture, "fixture.zrv"));
  // Builds a copy of atom n's axes with the columns turned cyclically: column 1 takes the old
  // column 2, column 2 the old 3, and column 3 the old 1.
  const auto turned = [](std::int64_t n) {
    M::Arr2<float, 3, 3> axes;
    for (std::int64_t k = 1; k <= 3; ++k)
      for (std::int64_t j = 1; j <= 3; ++j) axes(j, k) = M::pa(j, k % 3 + 1, n);
    return axes;
  };
  // Both copies are taken before either atom is written to, so each comes from the axes as loaded.
  const M::Arr2<float, 3, 3> sphere = turned(3), ellipsoid = turned(1);
  for (std::int64_t k = 1; k <= 3; ++k)
    for (std::int64_t j = 1; j <= 3; ++j) {
      M::pa(j, k, 3) = sphere(j, k);
      M::pa(j, k, 1) = ellipsoid(j, k);
    }
  // The saved text now holds the turned axes in its ellipsoid section, for the sphere and for the
  // ellipsoid alike.
  const std::string saved = M::structureText();
  // Replaces the first occurrence only. Each `from` must occur in `saved`, since replace needs a
  // found position.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = saved;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const auto axesOf = [](std::int64_t n) {
    M::Arr2<float, 3, 3> axes;
    for (std::int64_t k = 1; k <= 3; ++k)
      for (std::int64_t j = 1; j <= 3; ++j) axes(j, k) = M::pa(j, k, n);
    return axes;
  };
  // Only the unchanged saved text keeps the sphere's saved axes. A changed U value, a changed cell
  // edge, a text without the ellipsoid section, or one cut after the heading and a single line of
  // it all make the sphere's axes come from the reference vectors.
  const struct {
    const char* what;
    std::string text;
    bool sphereAsSaved;
  } cases[] = {
      {"as saved", saved, true},
      {"U of N1 changed by hand", edited(" 0.03500,  0.00000", " 0.04500,  0.00000"), false},
      {"the cell changed by hand", edited("7.5, 9.25", "8.5, 9.25"), false},
      {"written before the ellipsoids were saved",
       saved.substr(0, saved.find("Ellipsoid radii and axes")), false},
      {"cut off after the first ellipsoid",
       saved.substr(0, saved.find('\n', saved.find("Ellipsoid radii and axes") + 30)), false},
  };
  // M::reset before each load, so no axes from the previous case remain in the slots.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    M::reset();
    ASSERT_TRUE(M::openText(c.text, "again.zrv"));
    // Worked out afresh, a sphere takes the reference vectors as its axes.
    const M::Arr2<float, 3, 3> expected = c.sphereAsSaved ? sphere : M::refv;
    EXPECT_EQ(axesOf(3), expected);
    // In every case, the as-saved text included, the axes loaded for atom 1 differ from the turned
    // ones that were written. An ellipsoid of three different radii is given only its own axes.
    EXPECT_NE(axesOf(1), ellipsoid);
    EXPECT_GT(M::ev(1, 1), 0.1f);
  }
  EXPECT_TRUE(ui.messages.empty());
}

// A reading of the Parameters fields that is refused leaves the loaded structure as it was, its
// ellipsoids too: a sphere keeps the axes it was saved with, which a fresh working out would not
// give it.
TEST_F(StructureFile, ARefusedReadingOfTheFieldsKeepsTheLoadedEllipsoids) {
  // Turns the sphere N1 (atom 3) to the reference vectors with their columns shifted, then saves
  // and reloads. The loaded structure then holds sphere axes that a fresh working out would not
  // give.
  ASSERT_TRUE(M::openText(fixture, "fixture.zrv"));
  for (std::int64_t k = 1; k <= 3; ++k)
    for (std::int64_t j = 1; j <= 3; ++j) M::pa(j, k, 3) = M::refv(j, k % 3 + 1);
  ASSERT_TRUE(M::openText(M::structureText(), "turned.zrv"));
  // Snapshots of the whole axis and radius arrays, compared element by element after each refused
  // reading.
  const auto pa = M::pa;
  const auto ev = M::ev;
  // Two symmetry texts interpret refuses: the second row "-x,-y" has only two parts, and "x;y;z"
  // is separated by semicolons.
  for (const char* symmetry : {"x,y,z\r-x,-y\r", "x,y,z\rx;y;z\r"}) {
    M::ParamFields typed;
    typed.symmetry = symmetry;
    typed.atoms = "N1, 0.1, 0.2, 0.3\r";
    M::translate = 0;
    EXPECT_FALSE(M::interpret(typed)) << symmetry;
    EXPECT_EQ(M::pa, pa) << symmetry;
    EXPECT_EQ(M::ev, ev) << symmetry;
  }
  // Each refused reading adds exactly one message, so two texts give two.
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(StructureFile, AnEllipsoidWithTwoEqualRadiiComesBackAsDrawnAfterTheViewTurned) {
  // F2 sits on a threefold axis: two of its radii are equal, and those two are measured along
  // axes built from the view at import. The view is then turned, as Quick Start or Orient turn
  // it, before the structure is saved; read back, the ellipsoids are the ones drawn.
  const std::filesystem::path cif =
      std::filesystem::path(KELVARO_TEST_DATA) / "cif" / "cubic_Ia-3_1008449.cif";
  M::ParamFields f;
  ASSERT_TRUE(M::importCifFile(cif.string(), f));
  // A turned frame that is not the one set up at import. F2's two equal radii were measured along
  // axes built from the frame at import, so the save must not rebuild them from this one.
  const float turned[3][3] = {{0.06254827f, 0.024866194f, 0.012927895f},
                              {0.02627290f, -0.041018214f, -0.048218112f},
                              {-0.009756672f, 0.048958387f, -0.046964116f}};
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j) M::refv(k, j) = turned[k - 1][j - 1];
  // Flattens every atom's three radii and axes in a fixed order. Equality with == then checks each
  // float exactly, not within a tolerance.
  const auto ellipsoids = [] {
    std::vector<float> all;
    for (std::int64_t n = 1; n <= M::natom; ++n)
      for (int k = 1; k <= 3; ++k) {
        all.push_back(M::ev(k, n));
        for (int i = 1; i <= 3; ++i) all.push_back(M::pa(i, k, n));
      }
    return all;
  };
  const std::vector<float> drawn = ellipsoids();
  const std::string saved = M::structureText();
  ASSERT_TRUE(M::openText(saved, "again.zrv"));
  // Exact equality: the loaded ellipsoids are the ones saved, not recomputed from the turned
  // frame.
  EXPECT_EQ(ellipsoids(), drawn);
  const auto section = [](const std::string& text) {
    return text.substr(text.find("Ellipsoid radii and axes"));
  };
  // The ellipsoid section written after the reload matches the one that was read, from its heading
  // to the end.
  EXPECT_EQ(section(M::structureText()), section(saved));
  // A third round trip must give the text unchanged.
  const std::string again = M::structureText();
  ASSERT_TRUE(M::openText(again, "again.zrv"));
  EXPECT_EQ(M::structureText(), again);
}

TEST_F(StructureFile, LoadFillsTheModel) {
  ASSERT_TRUE(M::openText(fixture, "fixture.zrv"));
  EXPECT_EQ(M::header, "Fixture: a small sulfonamide in P 21/c");
  EXPECT_EQ(M::sgroup, "P 21/c");
  EXPECT_EQ(M::filename, "fixture.zrv");
  EXPECT_FLOAT_EQ(M::a(8), 101.5f);
  // a(5) holds the cosine of the angle in a(8); the angle is converted from degrees to radians
  // before the cosine.
  EXPECT_NEAR(M::a(5), std::cos(101.5 * 0.01745329), 1e-7);
  EXPECT_EQ(M::nsym, 4);
  EXPECT_EQ(M::fs(1, 1, 2), -1.0f);
  EXPECT_EQ(M::ts(2, 2), 0.5f);
  ASSERT_EQ(M::natom, 5);
  EXPECT_EQ(M::chem(5), "H1");
  EXPECT_EQ(M::other(2), " sulfonyl");
  EXPECT_EQ(M::other(5), " calc");
  // The sixth thermal coefficient of atom 4, read with its sign.
  EXPECT_FLOAT_EQ(M::tp(6, 4), -0.001f);
  // The coefficient order is kept as the string from the thermal heading, with a trailing blank.
  EXPECT_EQ(M::aniso, "11 22 33 12 13 23 ");
  // Set when the ellipsoids are computed after the thermal lines are read; the reading must come
  // first.
  EXPECT_GT(M::ev(1, 1), 0.1f);  // ellipsoids computed after the thermal lines
  EXPECT_FLOAT_EQ(M::refv(3, 1), -0.0407877f);
  // Ten selected codes. Slot 8 holds the code 156503, and atoms(j, 8) holds the coordinates
  // atomcoord gives for that code.
  ASSERT_EQ(M::latom, 10);
  EXPECT_EQ(M::atomsid(8), 156503);
  kelvaro::Vec3 p;
  M::atomcoord(156503, p);
  for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(M::atoms(j, 8), p(j));
  EXPECT_FLOAT_EQ(M::atoms(2, 8), 1 - 0.23456f);  // element 3 and one cell along b
  EXPECT_EQ(M::kind(5), 112.0f);
  // Two bond instructions: the second has line count 0 (field 8) and colour 12 (field 9).
  ASSERT_EQ(M::nc, 2);
  EXPECT_FLOAT_EQ(M::c(2, 8), 0);
  EXPECT_FLOAT_EQ(M::c(2, 9), 12);
  EXPECT_FLOAT_EQ(M::scal2, 1.538f);
  EXPECT_FLOAT_EQ(M::stereorotation, 1);
  EXPECT_EQ(M::ar(2), 555501);
  EXPECT_FLOAT_EQ(M::ar5, 2.0f);
}

// With atoms loaded, the ui always gets "buttons" then "inventory". After them come "graph", "key"
// and "orient", but only for the views whose open flag is set, in that order.
TEST_F(StructureFile, LoadShowsTheButtonsTheInventoryAndTheOpenViews) {
  struct Case {
    bool graph, key, orient;
    std::vector<std::string> calls;
  };
  // The flags are set before each load, and ui.calls is cleared, so each case sees only the calls
  // of its own load.
  const std::vector<Case> cases = {
      {false, false, false, {"buttons", "inventory"}},
      {true, true, true, {"buttons", "inventory", "graph", "key", "orient"}},
      {false, true, false, {"buttons", "inventory", "key"}},
  };
  for (const Case& c : cases) {
    ui.calls.clear();
    M::graphopen = c.graph;
    M::keyopen = c.key;
    M::orientopen = c.orient;
    M::openText(fixture, "fixture.zrv");
    EXPECT_EQ(ui.calls, c.calls);
  }
}

// startupValues sets the scale factors to their start values; scal2 is then given one digit more
// than its mask holds.
TEST_F(StructureFile, ScaleFactorsAreWrittenInTheirMasksWhereTheyFit) {
  M::openText(fixture, "fixture.zrv");
  M::startupValues();
  M::scal2 = 1.5382f;
  const std::vector<std::string> ls = lines(M::structureText());
  const char* const heading = "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)";
  const auto scales = std::find(ls.begin(), ls.end(), heading);
  ASSERT_NE(scales, ls.end());
  // The start value of the ellipsoid factor has one digit more than its mask.
  EXPECT_EQ(scales[1], "1.5382, .850, 1.000, 4.0, 1., 1");
  M::openText(M::structureText(), "again.zrv");
  EXPECT_EQ(M::scal2, 1.5382f);
  // After the reload scal2 is exactly 1.5382f, so the extra digit is not lost to the mask.
  EXPECT_FLOAT_EQ(M::scal0, 0.85f);
  EXPECT_FLOAT_EQ(M::scal4, 1);
  EXPECT_FLOAT_EQ(M::pf, 4);
  EXPECT_FLOAT_EQ(M::scal3, 1);
  EXPECT_FLOAT_EQ(M::stereorotation, 1);
}

// Each case loads the fixture first, so every slot holds the fixture's values, and then loads the
// one-line variant. A check can therefore tell a value read from the variant from one left over.
TEST_F(StructureFile, ReadingEdgeCases) {
  struct Case {
    const char* what;
    const char* section;
    std::size_t line;  // in the section, 0 being its heading
    const char* text;
    std::function<void()> check;
  };
  // "Scale line of zeros": the expected values are not the fixture's 1.538 but the start values,
  // scal2 1.5382 included. A zero factor therefore falls back to its start value.
  const std::vector<Case> cases = {
      {"scale line of zeros", "Scale factors", 1, "0, 0, 0, 0, 0, 0",
       [] {
         EXPECT_FLOAT_EQ(M::scal2, 1.5382f);
         EXPECT_FLOAT_EQ(M::scal0, 0.85f);
         EXPECT_FLOAT_EQ(M::scal4, 1);
         EXPECT_FLOAT_EQ(M::pf, 4);
         EXPECT_FLOAT_EQ(M::scal3, 1);
         EXPECT_FLOAT_EQ(M::stereorotation, 1);
       }},
      {"negative stereo rotation", "Scale factors", 1, "2, .5, .75, 2.0, 1.5, -2",
       [] {
         EXPECT_FLOAT_EQ(M::scal0, 0.5f);
         EXPECT_FLOAT_EQ(M::scal3, 1.5f);
         EXPECT_FLOAT_EQ(M::stereorotation, -2);
       }},
      {"heading in capitals", "Cell parameters", 0, "CELL PARAMETERS",
       [] { EXPECT_EQ(M::natom, 5); }},
      {"tabs in the cell line", "Cell parameters", 1, "7.5\t9.25\t11.125\t90\t101.5\t90",
       [] {
         EXPECT_FLOAT_EQ(M::a(3), 11.125f);
         EXPECT_FLOAT_EQ(M::a(8), 101.5f);
       }},
      {"style code 0", "Atom color and kind", 1, "14, 0, 33, 41, 112",
       [] { EXPECT_EQ(M::kind(2), 14.0f); }},
      {"fewer style codes than atoms", "Atom color and kind", 1, "31, 32",
       [] {
         EXPECT_EQ(M::kind(2), 32.0f);
         EXPECT_EQ(M::kind(3), 12.0f);
       }},
      {"origin with one separator", "Origin and rotation matrix", 1, "0.5, 0.5",
       [] {
         EXPECT_FLOAT_EQ(M::orgn(1), 0.12345f);
         EXPECT_FLOAT_EQ(M::orgn(3), 0.34567f);
       }},
      {"codes of atoms the file does not hold", "atoms selected", 1,
       "00155501, 00955501, 00255501, 01055502, 00355599, 00455501",
       [] {
         EXPECT_EQ(M::latom, 3);
         EXPECT_EQ(M::atomsid(3), 455501);
       }},
      {"first thermal value 0", "Thermal parameters", 2,
       " 0.00000,  0.09000,  0.09000,  0.00000,  0.00000,  0.00000, 8",
       [] {
         EXPECT_FLOAT_EQ(M::tp(1, 2), 0.2f);
         EXPECT_FLOAT_EQ(M::tp(7, 2), 7);
         EXPECT_FLOAT_EQ(M::tp(2, 2), 0);  // not the previous structure's value
         EXPECT_FLOAT_EQ(M::ev(2, 2), 0.2f);
       }},
      {"coefficient order in its comma form", "Thermal parameters", 0,
       "Thermal parameters (11, 22, 33, 23, 13, 12) and type",
       [] { EXPECT_EQ(M::aniso, "11 22 33 23 13 12 "); }},
      {"space group", "Symmetry matrices", 0, "Symmetry matrices for space group   C 2/c  ",
       [] { EXPECT_EQ(M::sgroup, "C 2/c"); }},
  };
  // M::reset clears the model between cases, so no case sees a value set by the one before.
  for (const Case& c : cases) {
    M::reset();
    M::openText(fixture, "fixture.zrv");  // the slots hold the fixture's values
    ui.messages.clear();
    // Every variant must load without a message; the messages of the fixture's own load were
    // cleared just before.
    ASSERT_TRUE(M::openText(fixtureWith(c.section, c.line, c.text), "case.zrv")) << c.what;
    SCOPED_TRACE(c.what);
    // The check runs after SCOPED_TRACE, so a failed expectation names its case.
    c.check();
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(StructureFile, NoBondInstruction) {
  // Worked cases of the edge rules, from the list above. Style code 0 gives atom 2 the 14 of atom
  // 1. Codes "31, 32" leave atom 3 at 12, not the fixture's own code. Selected codes for atoms 9
  // and 10 and for element 99 are dropped, so of six codes 155501, 255501 and 455501 stay. A first
  // thermal value of 0 gives the 0.2 sphere of type 7 with the other coefficients zero.
  StructureSections file(fixture);
  // Removes both bond instruction lines; the heading then carries no count.
  file.erase("bond types", 1, 2);
  file.line("bond types", 0) = " bond types";
  // A changed scale line shows that the sections after the empty bond section are still read in
  // their places.
  file.line("Scale factors") = "2.000, .700, 1.000, 2.0, 2., 3";
  ASSERT_TRUE(M::openText(file.text(), "nobonds.zrv"));
  EXPECT_EQ(M::nc, 0);
  EXPECT_FLOAT_EQ(M::scal0, 0.7f);
  // Written back as a heading without a count, right after the style line.
  EXPECT_EQ(StructureSections(M::structureText()).line("Atom color and kind", 2), " bond types");
}

// The fixture is loaded first, so atoms 4 and 5 hold values that the short file must overwrite.
TEST_F(StructureFile, ThermalLinesThatStopAtTheViewHeading) {
  M::openText(fixture, "fixture.zrv");
  StructureSections file(fixture);
  // Removes the last two thermal lines, so the thermal section ends at the origin heading after
  // three atoms.
  file.erase("Thermal parameters", 4, 2);  // thermal lines of C1 and H1
  file.line("Thermal parameters") = " 0.04000,  0.04000,  0.04000,  0.00000,  0.00000,  0.00000, 8";
  ASSERT_TRUE(M::openText(file.text(), "short.zrv"));
  EXPECT_FLOAT_EQ(M::tp(1, 1), 0.04f);
  // C1 has no thermal line: it is the 0.2 Å sphere of an atom without thermal parameters, not
  // what the structure loaded before held for its slot.
  EXPECT_FLOAT_EQ(M::tp(1, 4), 0);
  // 0.2 is the radius given to an atom without thermal values.
  EXPECT_FLOAT_EQ(M::ev(1, 4), 0.2f);
  EXPECT_FLOAT_EQ(M::orgn(2), 0.23456f);  // the line after the heading is the origin
  EXPECT_EQ(M::latom, 10);
}

// An empty or unknown coefficient order gives exactly one message and falls back to 11 22 33 12 13
// 23.
TEST_F(StructureFile, AnUnknownCoefficientOrderIsSaidAndTheFirstTaken) {
  for (const char* heading :
       {"Thermal parameters () and type", "Thermal parameters (xyz) and type"}) {
    ui.messages.clear();
    M::openText(fixtureWith("Thermal parameters", 0, heading), "order.zrv");
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "Anisotropic values assumed to be in 11 22 33 12 13 23 order."});
    EXPECT_EQ(M::aniso, "11 22 33 12 13 23 ");
  }
  // A model without an order of its own is saved with the order its ellipsoids were computed
  // with, and loads back without a word.
  M::aniso.clear();
  // With aniso cleared, the saved heading names the default order, so the reload has nothing to
  // say.
  const std::string saved = M::structureText();
  EXPECT_NE(saved.find("\nThermal parameters (11 22 33 12 13 23 ) and type\n"), std::string::npos);
  ui.messages.clear();
  ASSERT_TRUE(M::openText(saved, "saved.zrv"));
  EXPECT_TRUE(ui.messages.empty());
}

// Snapshot of the loaded structure, compared after each refused text, together with the file name
// and the ui calls.
TEST_F(StructureFile, ARefusedFileKeepsTheStructureInMemory) {
  M::openText(fixture, "fixture.zrv");
  const std::string before = M::structureText();
  ui.calls.clear();
  // The second line must be the cell heading. A trailing space after it, another heading or an
  // empty line makes the text unsuitable, even though capitals are accepted elsewhere.
  for (const char* second : {"Cell parameters ", "Crystal data", ""}) {
    ui.messages.clear();
    // Each refusal gives the same single message, whatever the second line holds.
    EXPECT_FALSE(M::openText("Another title\n" + std::string(second) + "\n5, 5, 5, 90, 90, 90\n",
                             "other.txt"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The file does not appear to be a suitable "
                                                    "format.\rTry using the Parameters command "
                                                    "instead."});
  }
  // After three refused texts the structure, its file name and the ui calls are unchanged.
  EXPECT_EQ(M::structureText(), before);
  EXPECT_EQ(M::filename, "fixture.zrv");
  EXPECT_TRUE(ui.calls.empty());
}

// Empties the atoms, the selection and the bond instructions; symmetry, cell and frame stay.
TEST_F(StructureFile, AStructureWithoutAtomsReadsBackWithoutAtoms) {
  M::openText(fixture, "fixture.zrv");
  M::natom = 0;
  M::latom = 0;
  M::nc = 0;
  const std::string text = M::structureText();
  // With no atoms, the atom section is written as a single blank line straight before the origin
  // heading.
  EXPECT_NE(text.find("(x,y,z,name)\n \nOrigin and rotation matrix\n"), std::string::npos);
  // The empty selection count, the style line "0" and the count-less bond heading follow each
  // other directly.
  EXPECT_NE(text.find("\n atoms selected\nAtom color and kind\n0\n bond types\n"),
            std::string::npos);
  ui.calls.clear();
  ASSERT_TRUE(M::openText(text, "empty.zrv"));
  EXPECT_EQ(M::natom, 0);
  EXPECT_EQ(M::nsym, 4);
  EXPECT_EQ(M::latom, 0);
  // The reference vector is read back from the file unchanged, even without atoms.
  EXPECT_FLOAT_EQ(M::refv(1, 1), 0.10313202f);
  EXPECT_TRUE(ui.messages.empty());
  // Without atoms the load shows the inventory but no buttons.
  EXPECT_EQ(ui.calls, std::vector<std::string>{"inventory"});  // no buttons without atoms
  EXPECT_EQ(M::structureText(), text);
}

// Each cut ends the fixture just before one line. The message names the section the reader was in
// at that point.
TEST_F(StructureFile, AFileCutOffIsRefusedNamingWhereItEndsAndTheStructureStays) {
  M::openText(fixture, "fixture.zrv");
  const std::string before = M::structureText();
  const StructureSections all(fixture);
  struct Cut {
    const char* section;
    std::size_t line;  // the file ends just before this line of the section (0: its heading)
    const char* where;
  };
  // A cut before the thermal heading names the atom coordinates, because the text ends while the
  // atom lines could still go on.
  const std::vector<Cut> cuts = {{"Cell parameters", 1, "cell parameters"},
                                 {"Symmetry matrices", 0, "symmetry matrices"},
                                 {"Symmetry matrices", 3, "symmetry matrices"},
                                 {"Atom coordinates", 1, "atom coordinates"},
                                 {"Atom coordinates", 3, "atom coordinates"},
                                 {"Thermal parameters", 0, "atom coordinates"},
                                 {"Thermal parameters", 3, "thermal parameters"},
                                 {"Thermal parameters", 5, "thermal parameters"},
                                 {"Origin and rotation matrix", 0, "origin and rotation matrix"},
                                 {"Origin and rotation matrix", 1, "origin and rotation matrix"},
                                 {"Origin and rotation matrix", 3, "origin and rotation matrix"},
                                 {"atoms selected", 0, "selected atoms"},
                                 {"atoms selected", 1, "selected atoms"},
                                 {"Atom color and kind", 1, "atom colors and kinds"},
                                 {"bond types", 1, "bond types"},
                                 {"Scale factors", 0, "scale factors"}};
  // For each cut the ui is cleared, so each refusal must give one message and no calls of its own.
  for (const auto& [section, line, where] : cuts) {
    const std::string keep = std::string(section) + " line " + std::to_string(line);
    ui.messages.clear();
    ui.calls.clear();
    // The refused load must leave the structure from before and its file name as they were.
    EXPECT_FALSE(M::openText(all.textBefore(section, line), "short.zrv")) << keep;
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"The file was not loaded.\rThe file ends early, in its " +
                                       std::string(where) + "."})
        << keep;
    EXPECT_TRUE(ui.calls.empty()) << keep;
    EXPECT_EQ(M::structureText(), before) << keep;
    EXPECT_EQ(M::filename, "fixture.zrv") << keep;
  }
  // The whole file, without the line end of its last line, is whole.
  std::string whole = fixture;
  while (!whole.empty() && (whole.back() == '\n' || whole.back() == '\r')) whole.pop_back();
  // The fixture with its final line breaks removed still loads, so the last line needs no line
  // end.
  EXPECT_TRUE(M::openText(whole, "whole.zrv"));
}

// Each case changes one line so that a value is out of range or does not fit a float. The file
// must be refused naming the value, and the structure must stay as before.
TEST_F(StructureFile, ImpossibleNumbersAreRefusedNamingTheValueAndTheStructureStays) {
  M::openText(fixture, "fixture.zrv");
  const std::string before = M::structureText();
  constexpr std::string_view cell = "Cell parameters";
  struct Case {
    std::string_view section;
    std::size_t line;  // in the section
    const char* text;
    const char* message;
  };
  // Edges must be above 0 and at most 10000; angles must lie strictly between 0 and 180 degrees.
  const std::string edge = ") cannot be used: an edge must be above 0 and at most 10000 \xC3\x85.";
  const std::string angle = ") cannot be used: an angle must lie between 0 and 180 degrees.";
  // Angles of 120, 120 and 120 degrees give a cell of no volume: 1 - 3 cos² + 2 cos³ with cos =
  // -0.5 is 1 - 0.75 - 0.25 = 0. A y of 1e39 does not fit a float and is reported as not a number.
  const std::vector<Case> cases = {
      {cell, 1, "1e39, 9.25, 11.125, 90, 101.5, 90", "The cell edge a (1e39"},
      {cell, 1, "7.5, -9.25, 11.125, 90, 101.5, 90", "The cell edge b (-9.25"},
      {cell, 1, "7.5, 9.25, 0, 90, 101.5, 90", "The cell edge c (0"},
      {cell, 1, "7.5, 9.25, 10000.5, 90, 101.5, 90", "The cell edge c (10000.5"},
      {cell, 1, "7.5, 9.25, 11.125, 90, 1e40, 90", "The cell angle beta (1e40"},
      {cell, 1, "7.5, 9.25, 11.125, 0, 101.5, 90", "The cell angle alpha (0"},
      {cell, 1, "7.5, 9.25, 11.125, 90, 101.5, 180", "The cell angle gamma (180"},
      {cell, 1, "7.5, 9.25, 11.125, 120, 120, 120",
       "The cell angles alpha, beta and gamma (120, 120, 120) leave the cell no volume."},
      {"Atom coordinates", 3, "    N1, -0.05000,  1e39,  0.21875",
       "The y coordinate of atom N1 is not a number"},
      {"Thermal parameters", 3, " 0.03500,  0.00000,  0.00000,  0.00000,  0.00000,  1e39, 6",
       "The thermal line of atom N1 holds a value (1e39) that is not a number"},
  };
  for (const Case& c : cases) {
    ui.messages.clear();
    EXPECT_FALSE(M::openText(fixtureWith(c.section, c.line, c.text), "impossible.zrv")) << c.text;
    ASSERT_EQ(ui.messages.size(), 1u) << c.text;
    const std::string& m = ui.messages[0];
    EXPECT_EQ(m.rfind("The file was not loaded.\r", 0), 0u) << m;
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
    // The rule's text is checked only for cell messages. "angle " with a trailing space matches
    // the single-angle messages but not the volume message's "angles".
    if (c.section == cell && m.find("edge") != std::string::npos) {
      EXPECT_NE(m.find(edge), std::string::npos) << m;
    }
    if (c.section == cell && m.find("angle ") != std::string::npos) {
      EXPECT_NE(m.find(angle), std::string::npos) << m;
    }
    EXPECT_EQ(M::structureText(), before) << c.text;
  }
  // The extremes that real structures reach stay accepted.
  for (const char* line : {"10000, 0.5, 11.125, 90, 101.5, 90", "7.5, 9.25, 11.125, 60, 60, 60",
                           "7.5, 9.25, 11.125, 90, 150, 90"}) {
    // The accepted extremes are an edge of exactly 10000, an edge of 0.5, angles of 60 and a beta
    // of 150.
    ui.messages.clear();
    // Each extreme loads and gives no message.
    EXPECT_TRUE(M::openText(fixtureWith(cell, 1, line), "extreme.zrv")) << line;
    EXPECT_TRUE(ui.messages.empty()) << cell;
  }
}

// Hand edits made in a text editor to a file that Save wrote. Its lines, by number: 3 the cell,
// 5-8 the symmetry elements, 10-14 the atoms, 16-20 their thermal lines, 22 the origin, 23-25 the
// reference vectors, 26 the selection count, 27 the codes, 29 the style codes, 30 the bond
// count, 31-32 the bond instructions, 33 the scale heading, 34 the scale factors, and from 35 the
// ellipsoids as drawn.
class HandEditedStructureFile : public FilesTest {
 protected:
  // The edits start from the text Save writes, not the fixture, so the line numbers named in the
  // messages are those of a saved file.
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_TRUE(M::openText(fixture, "fixture.zrv"));
    // The saved text, which every edited case starts from.
    saved = M::structureText();
    // The model as loaded, compared after each refusal to prove nothing changed.
    model = loadedModel();
    ui.messages.clear();
    ui.calls.clear();
  }
  /// The saved file with line `n` of a section replaced.
  std::string edited(std::string_view section, std::size_t n, const std::string& text) const {
    // Replaces line n of a section (0: its heading) in the saved text.
    return kelvaro::test::withLine(saved, section, n, text);
  }
  /// Loads a file that must be refused with "The file was not loaded." and `why`, leaving the
  /// structure in memory and what shows it as they were.
  void expectRefused(const std::string& text, const std::string& why) {
    // Messages and calls are cleared here, so the one refusal message and the absence of calls are
    // checked alone.
    ui.messages.clear();
    ui.calls.clear();
    // The load must be refused, with exactly the message "The file was not loaded.\r" followed by
    // `why`.
    EXPECT_FALSE(M::openText(text, "edited.zrv"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The file was not loaded.\r" + why});
    // A refused file must not leave even part of its values in the model.
    EXPECT_EQ(loadedModel(), model);
    EXPECT_EQ(M::filename, "fixture.zrv");
    EXPECT_TRUE(ui.calls.empty());
  }
  /// Line `line` of a section replaced by `text`, and why the file is then refused.
  struct Edit {
    const char* section;
    std::size_t line;
    const char* text;
    const char* why;
  };
  // Runs each edit under its own trace, so a failed case names its text.
  void expectRefused(const std::vector<Edit>& edits) {
    for (const Edit& e : edits) {
      SCOPED_TRACE(e.text);
      expectRefused(edited(e.section, e.line, e.text), e.why);
    }
  }
  // The saved text and the model loaded from it, both set in SetUp.
  std::string saved, model;
};

TEST_F(HandEditedStructureFile, ASavedStructureLoadsUnchanged) {
  // Every section, a bond instruction of 0 lines and one of colour 0, whose fields Save leaves
  // empty, and the ellipsoids as drawn.
  M::nc = 3;
  // A third instruction with colour 0. Save writes that field empty, as it does for the fixture's
  // line count of 0.
  const float third[] = {2, 3, 2, 3, 1.5f, 0.9f, 0.04f, 2, 0};
  for (std::int64_t k = 1; k <= 9; ++k) M::c(3, k) = third[k - 1];
  const std::string text = M::structureText();
  // The fixture's second instruction, its line count written as an empty field.
  ASSERT_NE(text.find("\n5, 5, 1, 4, 1.1000, .8000, .0200, , 12\n"), std::string::npos);
  // The third instruction's colour field is empty after "2, ".
  ASSERT_NE(text.find("\n2, 3, 2, 3, 1.5000, .9000, .0400, 2, \n"), std::string::npos);
  ASSERT_NE(text.find("\nEllipsoid radii and axes\n"), std::string::npos);
  // The model before the save, compared with the one loaded from it.
  const std::string expected = loadedModel();
  // Reset, so the load cannot pass by leaving slots as they were.
  M::reset();
  ASSERT_TRUE(M::openText(text, "saved.zrv"));
  EXPECT_EQ(loadedModel(), expected);
  EXPECT_EQ(M::latom, 10);
  EXPECT_EQ(M::nc, 3);
  EXPECT_TRUE(ui.messages.empty());
}

// Blank or whitespace-only lines are inserted before headings, values and counts. None of them may
// shift a value to the next slot.
TEST_F(HandEditedStructureFile, BlankLinesArePassedOver) {
  struct Blank {
    const char* section;
    std::size_t line;  // the blank line goes before this line of the section (0: its heading)
    const char* text;
  };
  // Blanks made of spaces and tabs are passed over as empty lines are.
  const std::vector<Blank> blanks = {
      {"Cell parameters", 1, ""},
      {"Symmetry matrices", 0, ""},
      {"Symmetry matrices", 2, " "},
      {"Atom coordinates", 3, ""},
      {"Thermal parameters", 0, ""},
      {"Thermal parameters", 3, ""},
      {"Thermal parameters", 5, "\t"},
      {"Origin and rotation matrix", 0, ""},
      {"Origin and rotation matrix", 1, " "},
      {"Origin and rotation matrix", 3, ""},
      {"atoms selected", 0, ""},
      {"atoms selected", 1, "\t"},
      {"Atom color and kind", 0, ""},
      {"Atom color and kind", 1, ""},
      {"bond types", 0, " "},
      {"bond types", 2, " \t "},
      {"Scale factors", 0, ""},
      {"Scale factors", 1, ""},
      {"Ellipsoid radii and axes", 0, ""},
      {"Ellipsoid radii and axes", 3, ""},
  };
  for (const auto& [section, line, text] : blanks) {
    SCOPED_TRACE(std::string(section) + " line " + std::to_string(line));
    M::reset();
    // insertBefore puts the blank line just before the given line of the section, 0 being its
    // heading.
    ASSERT_TRUE(M::openText(StructureSections(saved).insertBefore(section, line, text).text(),
                            "blank.zrv"));
    // The values that used to move on by a line, each in its place.
    EXPECT_EQ(M::nsym, 4);
    EXPECT_FLOAT_EQ(M::tp(1, 3), 0.035f);  // N1
    EXPECT_FLOAT_EQ(M::tp(1, 4), 0.029f);  // C1
    EXPECT_FLOAT_EQ(M::orgn(1), 0.12345f);
    EXPECT_FLOAT_EQ(M::refv(3, 1), -0.0407877f);
    EXPECT_EQ(M::latom, 10);
    EXPECT_EQ(M::kind(5), 112.0f);
    EXPECT_FLOAT_EQ(M::c(2, 9), 12);
    EXPECT_FLOAT_EQ(M::scal2, 1.538f);
    EXPECT_EQ(loadedModel(), model);
    EXPECT_TRUE(ui.messages.empty());
  }
}

// A line with fewer values than its section needs is refused. The message counts them, quotes the
// line, and gives the line's number from the top of the file.
TEST_F(HandEditedStructureFile, ALineOfTooFewValuesIsRefusedNamingIt) {
  // One value more than a line of fixed length holds is refused as well, naming how many belong.
  expectRefused(std::vector<Edit>{
      {"Cell parameters", 1, "7.5, 9.25",
       "Line 3, in its cell parameters, holds 2 values where 6 are needed: 7.5, 9.25"},
      {"Cell parameters", 1, "7.5, 9.25, 11.125",
       "Line 3, in its cell parameters, holds 3 values where 6 are needed: 7.5, 9.25, 11.125"},
      {"Thermal parameters", 3, " 0.01000,  0.02000,  0.03000",
       "Line 18, in its thermal parameters, holds 3 values where 7 are needed: 0.01000,  "
       "0.02000,  0.03000"},
      {"Origin and rotation matrix", 3, " 0.02555179,  0.10006891",
       "Line 24, in its origin and rotation matrix, holds 2 values where 3 are needed: "
       "0.02555179,  0.10006891"},
      {"bond types", 1, "1, 4, 1, 5, 1.9000, .9000, .0500",
       "Line 31, in its bond types, holds 7 values where 9 are needed: 1, 4, 1, 5, 1.9000, "
       ".9000, .0500"},
      {"Scale factors", 1, "1.538, .850, 1.000",
       "Line 34, in its scale factors, holds 3 values where 6 are needed: 1.538, .850, 1.000"},
      {"Scale factors", 1, "2.5",
       "Line 34, in its scale factors, holds 1 value where 6 are needed: 2.5"},
      // One too many: the last field of a fixed line would hold two values.
      {"Thermal parameters", 3, " 0.03500,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6, 8",
       "Line 18, in its thermal parameters, holds 8 values where 7 belong: 0.03500,  0.00000,  "
       "0.00000,  0.00000,  0.00000,  0.00000, 6, 8"},
  });
  // A comma or tab typed after the last value adds no value; the origin line of fewer than two
  // separators stays the position of atom 1.
  const std::vector<Edit> accepted = {
      {"Cell parameters", 1, "7.5, 9.25, 11.125, 90, 101.5, 90,", ""},
      {"Thermal parameters", 3, " 0.03500,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6\t",
       ""},
      {"Origin and rotation matrix", 1, "0.5", ""},
  };
  // A trailing comma or tab adds no value, and an origin line of one value is taken without a
  // message.
  for (const Edit& c : accepted) {
    SCOPED_TRACE(c.text);
    ui.messages.clear();
    ASSERT_TRUE(M::openText(edited(c.section, c.line, c.text), "edited.zrv"));
    // Each edit changes one line only, so the three checks hold for every accepted case.
    EXPECT_FLOAT_EQ(M::a(9), 90);
    EXPECT_FLOAT_EQ(M::tp(7, 3), 6);
    EXPECT_FLOAT_EQ(M::orgn(3), 0.34567f);
    EXPECT_TRUE(ui.messages.empty());
  }
}

// A count that does not match the lines that follow is refused, in both directions: the reader
// finds a heading where a value line belongs, or values where a heading belongs.
TEST_F(HandEditedStructureFile, ACountThatRunsIntoTheNextHeadingIsRefusedNamingIt) {
  // The heading as quoted in the messages, in its own quotation marks.
  const std::string scaleHeading =
      "\"Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)\"";
  // Announces five bond types where the file gives two, so the scale heading comes where the third
  // instruction should be.
  const std::string fiveBondTypes = edited("bond types", 0, "5 bond types");
  // The thermal case misspells the origin heading after dropping two thermal lines. The message
  // quotes the line as found and counts 3 thermal lines for 5 atoms.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {fiveBondTypes, "Line 33, in its bond types, is the heading " + scaleHeading +
                          ": the file announces 5 bond types and gives 2."},
      // Without the ellipsoids after the scale factors.
      {kelvaro::test::withLine(fixture, "bond types", 0, "5 bond types"),
       "Line 33, in its bond types, is the heading " + scaleHeading +
           ": the file announces 5 bond types and gives 2."},
      {StructureSections(saved).erase("atoms selected", 1).text(),
       "Line 27, in its selected atoms, is the heading \"Atom color and kind\": the file "
       "announces 10 selected atoms and gives none."},
      {kelvaro::test::withLine(StructureSections(saved).erase("Thermal parameters", 4, 2).text(),
                               "Origin and rotation matrix", 0, "Orgin and rotation matrix"),
       "Line 19, in its thermal parameters, is the heading \"Orgin and rotation matrix\": the "
       "file holds 5 atoms and gives 3 thermal lines."},
      // The other way round: more lines than the count, running on where a heading belongs.
      {edited("bond types", 0, "1 bond types"),
       "Line 32, in its bond types, holds values where the heading " + scaleHeading +
           " belongs: 5, 5, 1, 4, 1.1000, .8000, .0200, , 12"},
      {StructureSections(saved)
           .insertBefore("Origin and rotation matrix", 0,
                         " 0.05000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6")
           .text(),
       "Line 21, in its thermal parameters, holds values where the heading \"Origin and rotation "
       "matrix\" belongs: 0.05000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6"},
      {StructureSections(saved).insertBefore("Atom color and kind", 0, "00155502, 00255502").text(),
       "Line 28, in its selected atoms, holds values where the heading \"Atom color and kind\" "
       "belongs: 00155502, 00255502"},
  };
  // Each case runs under its reason, so a mismatch names it.
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(why);
    expectRefused(text, why);
  }
}

// A field that does not read as a number is refused, and the message quotes it and the whole line.
TEST_F(HandEditedStructureFile, AValueThatIsNotANumberIsRefusedNamingIt) {
  // Tabs do not separate the values of a list line, as they do for the cell: "14\t22\t33\t41\t112"
  // reads as one value.
  expectRefused(std::vector<Edit>{
      {"Cell parameters", 1, "7.5, 9.25, abc, 90, 101.5, 90",
       "Line 3, in its cell parameters, holds \"abc\" where a number is needed: 7.5, 9.25, abc, "
       "90, 101.5, 90"},
      {"Cell parameters", 1, "7.5, 9.25, , 90, 101.5, 90",
       "Line 3, in its cell parameters, holds an empty value where a number is needed: 7.5, "
       "9.25, , 90, 101.5, 90"},
      {"Thermal parameters", 2, " 0.03500,  0.04200,  0.02800, -0.00500,  0.0060x,  0.00400, 8",
       "Line 17, in its thermal parameters, holds \"0.0060x\" where a number is needed: 0.03500,  "
       "0.04200,  0.02800, -0.00500,  0.0060x,  0.00400, 8"},
      {"Origin and rotation matrix", 1, " 0.12345,  O.23456,  0.34567",
       "Line 22, in its origin and rotation matrix, holds \"O.23456\" where a number is needed: "
       "0.12345,  O.23456,  0.34567"},
      {"Origin and rotation matrix", 2, " 0.1O313202, -0.04979103,  0.07347306",
       "Line 23, in its origin and rotation matrix, holds \"0.1O313202\" where a number is "
       "needed: 0.1O313202, -0.04979103,  0.07347306"},
      {"atoms selected", 1, "00155501, 0025550l, 00355501",
       "Line 27, in its selected atoms, holds \"0025550l\" where a number is needed: 00155501, "
       "0025550l, 00355501"},
      {"Atom color and kind", 1, "14, 22, C, 41, 112",
       "Line 29, in its atom colors and kinds, holds \"C\" where a number is needed: 14, 22, C, "
       "41, 112"},
      // Tabs do not separate the codes of a list line.
      {"Atom color and kind", 1, "14\t22\t33\t41\t112",
       "Line 29, in its atom colors and kinds, holds \"14\t22\t33\t41\t112\" where a number is "
       "needed: 14\t22\t33\t41\t112"},
      {"bond types", 1, "1, 4, 1, 5, 1.9000, .9000, .0500, 1, red",
       "Line 31, in its bond types, holds \"red\" where a number is needed: 1, 4, 1, 5, 1.9000, "
       ".9000, .0500, 1, red"},
      {"Scale factors", 1, "1.538, .85O, 1.000, 4.0, 1., 1",
       "Line 34, in its scale factors, holds \".85O\" where a number is needed: 1.538, .85O, "
       "1.000, 4.0, 1., 1"},
  });
  // Empty bond fields are the zeros Save leaves out; values may carry their uncertainty.
  ui.messages.clear();
  // Empty bond fields read as 0; these are the zeros Save leaves out.
  ASSERT_TRUE(
      M::openText(edited("bond types", 1, "1, , 1, 5, 1.9000, .9000, .0500, , "), "edited.zrv"));
  EXPECT_FLOAT_EQ(M::c(1, 2), 0);
  EXPECT_FLOAT_EQ(M::c(1, 9), 0);
  // A value followed by its uncertainty in parentheses is read as the value alone: 101.5(1) reads
  // as 101.5.
  ASSERT_TRUE(M::openText(
      edited("Cell parameters", 1, "7.5(1), 9.25(2), 11.125(3), 90, 101.5(1), 90"), "edited.zrv"));
  EXPECT_FLOAT_EQ(M::a(8), 101.5f);
  EXPECT_TRUE(ui.messages.empty());
}

// An atom line that cannot be read is refused. The message names the unreadable value, or the
// missing coordinate, and ends with the line.
TEST_F(HandEditedStructureFile, AnAtomLineThatCannotBeReadIsRefusedNamingIt) {
  struct Case {
    const char* line;
    const char* value;  // what the reason names
  };
  // A blank-separated line whose second word is the number 1 names that value.
  const std::vector<Case> cases = {
      {"N1, -0.05000,  abc,  0.21875", "abc"},
      {"N1, -0.05000,  0.31250", "z coordinate"},
      {"N1 1 0.1 0.2 0.3", "1"},  // blank-separated, its type symbol a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ui.messages.clear();
    EXPECT_FALSE(M::openText(edited("Atom coordinates", 3, c.line), "edited.zrv"));
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& m = ui.messages[0];
    EXPECT_EQ(m.rfind("The file was not loaded.\rLine 12, in its atom coordinates, cannot be read "
                      "as an atom (",
                      0),
              0u)
        << m;
    EXPECT_NE(m.find(c.value), std::string::npos) << m;
    // The message ends with "): " and the line as written; that is its last strlen(line) + 3
    // characters.
    EXPECT_TRUE(m.size() > std::strlen(c.line) &&
                m.compare(m.size() - std::strlen(c.line) - 3, std::string::npos,
                          "): " + std::string(c.line)) == 0)
        << m;
    EXPECT_EQ(loadedModel(), model);
  }
}

// A symmetry line is read as the Parameters window reads a typed one: what makes no element is
// refused naming the line, and what does reads to the element the window gives it.
TEST_F(HandEditedStructureFile, ASymmetryLineIsReadAsTheWindowReadsIt) {
  const std::string volume =
      "it needs three parts, such as -x, y+1/2, -z, that keep the cell's volume";
  const auto holds = [](const std::string& character) {
    return "it holds " + character + ", which is no part of one, such as -x, y+1/2, -z";
  };
  struct Case {
    std::string line;
    std::string why;  // empty: read as the element `element`
    std::string element;
  };
  // Accepted lines read as the Parameters window reads them. A Unicode minus or an en dash acts as
  // a minus; -1/4 is kept as .750 within 0 to 1; a leading SYMM and the saved matrix form are both
  // accepted.
  const std::vector<Case> cases = {
      {"-x;y;-z", holds("\";\""), ""},
      {"foo", holds("\"f\""), ""},
      {"-x,-y", volume, ""},      // its z row is zeros
      {"-x,y1/2-z", volume, ""},  // a comma left out
      {"x,y,z,-x", volume, ""},   // two elements run together
      {"x,x,z", volume, ""},      // singular
      {"x+\u00BD, y+\u00BD, z", holds("\"\u00BD\" (U+00BD)"), ""},
      {"x\u0304, y+1/2, z\u0304", holds("\"\u0304\" (U+0304)"), ""},
      {"-x, y, z\u22121/4", "", "-x,+y,.750+z"},         // a Unicode minus
      {"x+1/2, y, z\u20131/4", "", ".500+x,+y,.750+z"},  // an en dash
      {"SYMM -X+Y, Y, -Z", "", "-x+y,+y,-z"},
      {".5000 -1x  0y  0z ,.5000  0x  1y  0z ,.5000  0x  0y -1z ", "", ".500-x,.500+y,.500-z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string file = edited("Symmetry matrices", 2, c.line);
    if (!c.why.empty()) {
      // Trailing blanks are not quoted in the message; the matrix form's line ends with one.
      std::string shown = c.line;
      while (shown.back() == ' ') shown.pop_back();
      expectRefused(file, "Line 6, in its symmetry matrices, is not a symmetry element (" + c.why +
                              "): " + shown);
      continue;
    }
    ui.messages.clear();
    ASSERT_TRUE(M::openText(file, "edited.zrv"));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(M::nsym, 4);
    // The element read from the file, in matsym's form: a translation of 1/2 prints as .500.
    EXPECT_EQ(M::matsym(2), c.element);
    // The Parameters window reads the typed line to the same element.
    M::ParamFields f;
    // With translate at 1, interpret is called on f before its symmetry field is set.
    M::translate = 1;
    M::interpret(f);
    // The identity first and then the line as typed, as in the window's field, separated by a
    // carriage return.
    f.symmetry = "x,y,z\r" + c.line;
    M::translate = 0;
    // The typed line must give the same element as the file gave.
    ASSERT_TRUE(M::interpret(f));
    EXPECT_EQ(M::matsym(2), c.element);
  }
}

// A heading or count line that is missing would make the line after it one: each is recognised
// where the reader expects it, and the line in its place is named.
TEST_F(HandEditedStructureFile, AMissingHeadingOrCountIsRefusedNamingTheLineInItsPlace) {
  // The line of selected codes, quoted when it stands where the count belongs.
  const std::string codes = StructureSections(saved).line("atoms selected");
  // Without its heading the first thermal line follows the atoms, so it is named as thermal values
  // where an atom line or the heading belongs.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {StructureSections(saved).erase("Symmetry matrices", 0).text(),
       "Line 4, in its symmetry matrices, is not the heading \"Symmetry matrices for space "
       "group\": .0000  1x  0y  0z ,.0000  0x  1y  0z ,.0000  0x  0y  1z"},
      {StructureSections(saved).insertBefore("Symmetry matrices", 0, "Z = 4").text(),
       "Line 4, in its symmetry matrices, is not the heading \"Symmetry matrices for space "
       "group\": Z = 4"},
      {StructureSections(saved).erase("Thermal parameters", 0).text(),
       "Line 15, in its atom coordinates, holds thermal parameters where an atom line or the "
       "heading \"Thermal parameters (11 22 33 12 13 23 ) and type\" belongs: 0.02100,  0.02500,  "
       "0.01900,  0.00200, -0.00300,  0.00100, 8"},
      {StructureSections(saved).erase("atoms selected", 0).text(),
       "Line 26, in its selected atoms, is not a count such as \"10 atoms selected\": " + codes},
      {StructureSections(saved).erase("bond types", 0).text(),
       "Line 30, in its bond types, is not a count such as \"2 bond types\": 1, 4, 1, 5, 1.9000, "
       ".9000, .0500, 1, 4"},
      {edited("bond types", 0, "2bond types"),
       "Line 30, in its bond types, is not a count such as \"2 bond types\": 2bond types"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(why);
    expectRefused(text, why);
  }
  // Counts written otherwise by hand, and the headings Save writes for a structure without atoms,
  // selected atoms or bond types, read as they always have.
  const std::vector<std::string> accepted = {
      edited("atoms selected", 0, "  10 ATOMS SELECTED "), edited("bond types", 0, "2  Bond Types"),
      edited("Symmetry matrices", 0, "SYMMETRY MATRICES FOR SPACE GROUP P 21/c")};
  // Counts with spaces and capitals, and the symmetry heading in capitals, read to the same model
  // without a message.
  for (const std::string& text : accepted) {
    ui.messages.clear();
    ASSERT_TRUE(M::openText(text, "edited.zrv"));
    EXPECT_EQ(loadedModel(), model);
    EXPECT_TRUE(ui.messages.empty());
  }
}

// Every .zrv file in the test data loads without a message and, saved and loaded again, gives the
// same model.
TEST_F(HandEditedStructureFile, EveryFileSaveWroteLoadsAsBefore) {
  for (const auto& entry : std::filesystem::directory_iterator(KELVARO_TEST_DATA)) {
    if (entry.path().extension() != ".zrv") continue;
    SCOPED_TRACE(entry.path().filename().string());
    M::reset();
    ui.messages.clear();
    // Reset first, so one file's leftovers cannot hide a fault in the next.
    ASSERT_TRUE(M::openText(readText(entry.path()), "data.zrv"));
    EXPECT_TRUE(ui.messages.empty());
    const std::string loaded = loadedModel();
    // The model after Save and reload must equal the model as first loaded.
    ASSERT_TRUE(M::openText(M::structureText(), "saved.zrv"));
    EXPECT_EQ(loadedModel(), loaded);
    EXPECT_TRUE(ui.messages.empty());
  }
}

// Thermal lines are given to the atoms in order: when they stop at the view heading before the
// last atom, an atom line added or a thermal line deleted has moved the values of every atom after
// it, and the file says how many lines it gives for how many atoms.
TEST_F(HandEditedStructureFile, FewerThermalLinesThanAtomsAreSaid) {
  // An atom line inserted before N1 makes six atoms for five thermal lines, so each line goes to
  // the atom before its own.
  const std::string oneAtomMore =
      StructureSections(saved).insertBefore("Atom coordinates", 3, "    N2,  0.1, 0.2, 0.3").text();
  ASSERT_TRUE(M::openText(oneAtomMore, "edited.zrv"));
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{"The file holds 6 atoms and gives 5 thermal lines: they were "
                                     "given to the atoms in order, and the atoms after them are "
                                     "drawn as spheres of 0.2 \u00C5."});
  // N2 is now atom 3 and takes the thermal line written for N1; H1, the sixth atom, gets none.
  EXPECT_FLOAT_EQ(M::tp(1, 3), 0.035f);  // N2 took N1's line, N1 C1's, ...
  EXPECT_FLOAT_EQ(M::ev(1, 6), 0.2f);    // ... and H1 none
  ui.messages.clear();
  // One thermal line deleted: four lines for five atoms, and the message counts them.
  ASSERT_TRUE(M::openText(StructureSections(saved).erase("Thermal parameters", 2).text(), "e.zrv"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("The file holds 5 atoms and gives 4 thermal lines: ", 0), 0u);
  // Atom lines that run straight into the view heading give no thermal values to say.
  ui.messages.clear();
  // Removes the thermal heading and its five lines, so the atoms run into the origin heading.
  // Every atom is a sphere and no message is given.
  ASSERT_TRUE(
      M::openText(StructureSections(saved).erase("Thermal parameters", 0, 6).text(), "e.zrv"));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FLOAT_EQ(M::ev(1, 1), 0.2f);
}

// A type code outside 0 to 9, or a fraction of one, follows no convention of the ellipsoids.
TEST_F(HandEditedStructureFile, AThermalTypeThatIsNoTypeCodeIsRefusedNamingIt) {
  // Six coefficients with a trailing separator, so only the type is changed per case.
  const std::string values = " 0.03500,  0.04200,  0.02800, -0.00500,  0.00600,  0.00400, ";
  // 12, 10 and -1 lie outside 0 to 9, and 3.7 is not whole; each is refused naming the type and
  // the line.
  for (const char* type : {"12", "10", "-1", "3.7"}) {
    SCOPED_TRACE(type);
    const std::string line = values + type;
    expectRefused(edited("Thermal parameters", 2, line),
                  "Line 17, in its thermal parameters, holds the type \"" + std::string(type) +
                      "\" where a whole number from 0 to 9 is needed: " + line.substr(1));
  }
  // A first value of 0 or less is the 0.2 Å sphere, whatever the type; 8.0 is type 8.
  ui.messages.clear();
  // 8.0 is whole and is read as type 8.
  ASSERT_TRUE(M::openText(edited("Thermal parameters", 2, values + "8.0"), "edited.zrv"));
  EXPECT_EQ(M::tp(7, 2), 8);
  // A first value of 0 makes the 0.2 sphere and sets type 7, whatever type the line gives.
  ASSERT_TRUE(M::openText(edited("Thermal parameters", 2,
                                 " 0.00000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 0"),
                          "edited.zrv"));
  EXPECT_EQ(M::tp(7, 2), 7);
  EXPECT_FLOAT_EQ(M::ev(1, 2), 0.2f);
  EXPECT_TRUE(ui.messages.empty());
}

// A file holding `extra` more symmetry elements, atoms, selected atoms and bond instructions than
// the program keeps, and `extra` bond instruction lines with numbers beyond the ninth.
std::string fileBeyondTheCapacities(int extra) {
  // A P1 cell of 20 Å edges, so the identity is the only element needed, repeated.
  std::vector<std::string> ls = {"Too much", "Cell parameters", "20, 20, 20, 90, 90, 90",
                                 "Symmetry matrices for space group P1"};
  // 99 + extra copies of the identity, so extra of them lie beyond the 99 kept.
  for (int n = 0; n < 99 + extra; ++n)
    ls.push_back(".0000  1x  0y  0z ,.0000  0x  1y  0z ,.0000  0x  0y  1z ");
  ls.push_back("Atom coordinates (x,y,z,name)");
  // 400 + extra atoms with distinct names and x, each with its own thermal line.
  for (int n = 1; n <= 400 + extra; ++n)
    ls.push_back("C" + std::to_string(n) + ", " + std::to_string(0.002 * n) + ", 0.1, 0.2");
  ls.push_back("Thermal parameters (11 22 33 12 13 23 ) and type");
  for (int n = 1; n <= 400 + extra; ++n)
    ls.push_back(" 0.02000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6");
  ls.push_back("Origin and rotation matrix");
  ls.push_back(" 0.25000,  0.25000,  0.25000");
  ls.push_back(" 0.05000000,  0.00000000,  0.00000000");
  ls.push_back(" 0.00000000,  0.05000000,  0.00000000");
  ls.push_back(" 0.00000000,  0.00000000,  0.05000000");
  ls.push_back(std::to_string(1000 + extra) + " atoms selected");
  std::string codes;
  // 1000 + extra codes. Atom numbers cycle through 1 to 400, and each cycle raises the first
  // translation digit: n = 0 gives 155501, n = 400 gives 156501, n = 800 gives 157501.
  for (int n = 0; n < 1000 + extra; ++n)
    codes += (n ? ", " : "") + std::to_string((n % 400 + 1) * 100000 + 55501 + n / 400 * 1000);
  ls.push_back(codes);
  ls.push_back("Atom color and kind");
  ls.push_back("12, 13, 14");
  ls.push_back(std::to_string(25 + extra) + " bond types");
  // The first extra instructions carry eleven numbers, two beyond the ninth.
  for (int n = 1; n <= 25 + extra; ++n)
    ls.push_back(n <= extra ? "1, 2, 1, 2, 1.5, .9, .05, 1, 4, 7, 8"
                            : "1, 2, 1, 2, 1.5, .9, .05, 1, 4");
  ls.push_back("Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)");
  ls.push_back("2.000, .700, 1.000, 2.0, 2., 3");
  return joinLines(ls);
}

// Capacities of 99 elements, 400 atoms, 1000 selected atoms and 25 bond instructions. Whatever
// passes them is left out, and one message lists every kind.
TEST_F(StructureFile, WhatPassesACapacityIsLeftOutAndSaidOnce) {
  struct Case {
    int extra;
    const char* message;
  };
  // With extra = 1 each line uses the singular: "1 atom", "1 bond instruction line".
  const Case cases[] = {
      {7,
       "The file holds more than the program can keep. Left out:\r"
       "7 symmetry elements beyond the first 99\r"
       "7 atoms beyond the first 400\r"
       "7 selected atoms beyond the first 1000\r"
       "7 bond instructions beyond the first 25\r"
       "7 bond instruction lines with numbers beyond the ninth"},
      {1,
       "The file holds more than the program can keep. Left out:\r"
       "1 symmetry element beyond the first 99\r"
       "1 atom beyond the first 400\r"
       "1 selected atom beyond the first 1000\r"
       "1 bond instruction beyond the first 25\r"
       "1 bond instruction line with numbers beyond the ninth"},
  };
  // Each case must load, and gives exactly one message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    ui.messages.clear();
    // The lines after each left-out part are still read in their places, as the scale factors
    // checked below show.
    ASSERT_TRUE(M::openText(fileBeyondTheCapacities(c.extra), "big.zrv"));
    EXPECT_EQ(M::nsym, 99);
    EXPECT_EQ(M::natom, 400);
    EXPECT_EQ(M::latom, 1000);
    EXPECT_EQ(M::nc, 25);
    EXPECT_FLOAT_EQ(M::tp(1, 400), 0.02f);
    EXPECT_FLOAT_EQ(M::orgn(1), 0.25f);
    EXPECT_FLOAT_EQ(M::refv(3, 3), 0.05f);
    EXPECT_FLOAT_EQ(M::c(25, 9), 4);
    EXPECT_FLOAT_EQ(M::scal2, 2);  // the lines after the left-out ones are read in their places
    EXPECT_FLOAT_EQ(M::stereorotation, 3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], c.message);
  }
}

// After a load the frame products follow the reference vectors: aarev is aa times refv, aawrk
// equals aarev and wrkv equals refv.
TEST_F(StructureFile, TheFrameProductsFollowTheLoadedVectors) {
  M::openText(fixture, "fixture.zrv");
  // Checks aarev(i, k) against the sum of aa(i, j) refv(j, k) over j.
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k) {
      float s = 0;
      for (int j = 1; j <= 3; ++j) s += M::aa(i, j) * M::refv(j, k);
      EXPECT_NEAR(M::aarev(i, k), s, 1e-6) << i << k;
      EXPECT_FLOAT_EQ(M::aawrk(i, k), M::aarev(i, k));
      EXPECT_FLOAT_EQ(M::wrkv(i, k), M::refv(i, k));
    }
  // The drawing origin lies on the drawing plane: its own atom is no distance away.
  M::ar(1) = 1;
  // Atoms 1 to 1, that is atom 1 alone.
  M::ar(2) = 1;
  // "Plane" makes runstore list each atom's distance from the drawing plane.
  M::quest = "Plane";
  // The list is not cleared between the two runs, so the second adds row 1 after row 0.
  M::runstore();
  ASSERT_EQ(ui.list.rows.size(), 1u);
  EXPECT_NE(ui.list.rows[0].find(" is  0.0000 "), std::string::npos) << ui.list.rows[0];
  // Atom 2 alone.
  M::ar(1) = 2;
  M::ar(2) = 2;
  M::runstore();
  kelvaro::Vec3 d;
  // d is the fractional difference of atoms 2 and 1.
  for (int i = 1; i <= 3; ++i) d(i) = M::pp(i, 2) - M::pp(i, 1);
  kelvaro::Vec3 n;
  for (int i = 1; i <= 3; ++i) n(i) = M::refv(i, 3);
  // The expected distance of atom 2 is minus d dotted with the third reference vector.
  const float expected = -M::vmaav(d, n);
  // Formatted with the same mask as the listing, so a negative value keeps its own sign form.
  EXPECT_NE(ui.list.rows[1].find(kelvaro::format(expected, " is \\ 0.0000;-0.0000")),
            std::string::npos)
      << ui.list.rows[1];
}

// Names of more than six characters, comments with a leading space, commas inside a comment and a
// one-letter comment all come back unchanged.
TEST_F(StructureFile, LongNamesAndCommentsComeBackAsTheyWere) {
  M::openText(fixture, "fixture.zrv");
  // Longer than the six characters the atom listing shows.
  M::chem(1) = "S1_long";
  M::other(1) = " plain words";
  M::other(3) = "a, b and c";
  M::other(4) = "x";
  M::openText(M::structureText(), "again.zrv");
  EXPECT_EQ(M::chem(1), "S1_long");
  EXPECT_EQ(M::other(1), " plain words");
  EXPECT_EQ(M::other(3), "a, b and c");
  EXPECT_EQ(M::other(4), "x");
  EXPECT_EQ(M::other(5), " calc");
}

TEST_F(StructureFile, AtomsNamedLikeHeadingsStayAtoms) {
  // The unit-cell dialog leaves an atom named "Origin"; names may begin like any heading.
  for (const char* name : {"Origin", "ORIG", "Thermal1", "Origin and rotation", "Atom"}) {
    // Reset and the fixture for each name, so no name from the case before remains.
    M::reset();
    M::openText(fixture, "fixture.zrv");
    M::chem(2) = name;
    // Values of sections after the atom lines, compared after the round trip to show they were not
    // shifted.
    const float orgn2 = M::orgn(2), tp1 = M::tp(1, 4);
    // The atom named like a heading must stay an atom: five atoms, and the next sections in place.
    M::openText(M::structureText(), "named.zrv");
    SCOPED_TRACE(name);
    ASSERT_EQ(M::natom, 5);
    EXPECT_EQ(M::chem(2), name);
    EXPECT_EQ(M::chem(3), "N1");
    EXPECT_FLOAT_EQ(M::tp(1, 4), tp1);
    EXPECT_FLOAT_EQ(M::orgn(2), orgn2);
    EXPECT_EQ(M::latom, 10);
    EXPECT_TRUE(ui.messages.empty());
  }
}

// Line breaks inside texts are saved as blanks, so they cannot split a line of the file.
TEST_F(StructureFile, LineBreaksInTextsDoNotSplitTheirLine) {
  M::openText(fixture, "fixture.zrv");
  // "\n" in the title comes back as a single blank.
  M::header = "First line\nsecond line";
  // The trailing "\r\n" of the space group is dropped, not turned into blanks.
  M::sgroup = "P 21/c\r\n";
  M::other(2) = "ring\rcarbon";
  M::other(3) = "on\nmirror";
  M::openText(M::structureText(), "breaks.zrv");
  EXPECT_EQ(M::header, "First line second line");
  EXPECT_EQ(M::sgroup, "P 21/c");
  EXPECT_EQ(M::nsym, 4);
  ASSERT_EQ(M::natom, 5);
  EXPECT_EQ(M::other(2), "ring carbon");
  EXPECT_EQ(M::other(3), "on mirror");
  EXPECT_EQ(M::latom, 10);
  EXPECT_TRUE(ui.messages.empty());
}

// The fixture is written with CRLF line ends, with CR alone, and with a three-byte prefix. Each
// must save to exactly the text the plain fixture gives.
TEST_F(StructureFile, AnyLineEndAndLatin1Read) {
  ASSERT_TRUE(M::openText(fixture, "fixture.zrv"));
  const std::string expected = M::structureText();
  std::string crlf, cr;
  // Each "\n" is replaced; the line contents stay as they are.
  for (char ch : fixture) {
    crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    cr += ch == '\n' ? '\r' : ch;
  }
  // Reset before each load, so a text cannot pass by leaving the previous structure in place.
  for (const std::string& text : {crlf, cr, "\xEF\xBB\xBF" + fixture}) {
    M::reset();
    ASSERT_TRUE(M::openText(text, "ends.zrv"));
    EXPECT_EQ(M::structureText(), expected);
  }
  // A title of single bytes above 127 is stored, and written as the first line, as two-byte
  // sequences.
  ASSERT_TRUE(M::openText(fixtureTitled("Gr\xF6\xDF"
                                        "e in \xC5"),
                          "latin1.zrv"));
  EXPECT_EQ(M::header,
            "Gr\xC3\xB6\xC3\x9F"
            "e in \xC3\x85");
  EXPECT_EQ(M::structureText().substr(0, 14),
            "Gr\xC3\xB6\xC3\x9F"
            "e in \xC3\x85\n");
}

// A real file loads and sets the file name to the path's last part.
TEST_F(StructureFile, OpenReadsAFileAndSaysWhenItCannot) {
  writeText(dir / "one.zrv", fixture);
  M::open((dir / "one.zrv").string());
  EXPECT_EQ(M::natom, 5);
  EXPECT_EQ(M::filename, "one.zrv");
  const std::string before = M::structureText();
  ui.calls.clear();

  // An empty path does nothing and says nothing.
  M::open("");
  EXPECT_TRUE(ui.messages.empty());
  // A missing file and a folder both get one message naming the path.
  for (const std::filesystem::path& bad : {dir / "missing.zrv", dir}) {
    ui.messages.clear();
    M::open(bad.string());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "The file could not be read:\r" + bad.string());
  }
  ui.messages.clear();
  // Grown to 100 MiB (100 << 20) with zeros, the text is not a structure: it gets the format
  // message and changes nothing.
  std::filesystem::resize_file(dir / "one.zrv", std::uintmax_t{100} << 20);  // not a structure
  M::open((dir / "one.zrv").string());
  EXPECT_EQ(ui.messages, std::vector<std::string>{"The file does not appear to be a suitable "
                                                  "format.\rTry using the Parameters command "
                                                  "instead."});
  EXPECT_EQ(M::structureText(), before);
  EXPECT_EQ(M::filename, "one.zrv");
  EXPECT_TRUE(ui.calls.empty());
}

// Paths that are not regular files are refused before any read, with the same message as a missing
// file.
TEST_F(StructureFile, WhatIsNotARegularFileIsRefusedBeforeItIsRead) {
  M::openText(fixture, "fixture.zrv");
  const std::string before = M::structureText();
  const std::filesystem::path fifo = dir / "pipe.zrv";
  // A named pipe with mode 0600 that no one writes to; a read from it would block.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A link to /dev/zero, which never ends, must be refused as its target is.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.zrv");
  // Endless (a device), never written to (a pipe), a folder, a link to the endless one.
  for (const std::filesystem::path& bad :
       {std::filesystem::path("/dev/zero"), fifo, dir, dir / "zero.zrv"}) {
    ui.messages.clear();
    M::open(bad.string());
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"The file could not be read:\r" + bad.string()});
    EXPECT_EQ(M::structureText(), before);
    EXPECT_EQ(M::filename, "fixture.zrv");
  }
  // A link to a structure file is read as the file.
  writeText(dir / "real.zrv", fixture);
  // A relative link target resolves against the link's own folder, so the link finds real.zrv in
  // dir.
  std::filesystem::create_symlink("real.zrv", dir / "link.zrv");
  ui.messages.clear();
  // The file name kept is the link's name, not the target's.
  M::open((dir / "link.zrv").string());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(M::filename, "link.zrv");
  EXPECT_EQ(M::natom, 5);
}

// Loading the same file again over itself gives the same text and the same radii.
TEST_F(StructureFile, LoadingTwiceGivesTheSameModel) {
  M::openText(fixture, "fixture.zrv");
  const std::string first = M::structureText();
  // A single radius compared exactly, to show the second load does not recompute it differently.
  const float ev = M::ev(2, 3);
  M::openText(fixture, "fixture.zrv");
  EXPECT_EQ(M::structureText(), first);
  EXPECT_EQ(M::ev(2, 3), ev);
}

TEST_F(StructureFile, AStructureLoadedOverAnotherIsTheOneLoadedAtStart) {
  const std::string shortThermal =
      StructureSections(fixture).erase("Thermal parameters", 3, 3).text();  // N1, C1, H1
  // A larger structure of 67 atoms and 8 elements, loaded first so its extra slots could leak into
  // a smaller one.
  const std::string before = dataFile("files_c2c_2204100.zrv");             // 67 atoms, 8 elements
  // The model from a load after reset is the reference for the same file loaded over another.
  M::reset();
  ASSERT_TRUE(M::openText(shortThermal, "file.zrv"));
  const std::string atStart = loadedModel();
  M::reset();
  ASSERT_TRUE(M::openText(before, "before.zrv"));
  // Loaded over the larger structure, the short file must give the model it gives after a reset.
  ASSERT_TRUE(M::openText(shortThermal, "file.zrv"));
  EXPECT_EQ(loadedModel(), atStart);
  EXPECT_FLOAT_EQ(M::ev(1, 5), 0.2f);  // an atom without a thermal line: the default sphere
  // A line without separators is no element: it leaves nothing of the structure before in its
  // slot, as the file is refused.
  ASSERT_TRUE(M::openText(before, "before.zrv"));
  const std::string loaded = loadedModel();
  // A line "x" before the atom heading stands where the last symmetry element ends; it is no
  // element, so the file is refused.
  EXPECT_FALSE(M::openText(
      StructureSections(fixture).insertBefore("Atom coordinates", 0, "x").text(), "file.zrv"));
  EXPECT_EQ(loadedModel(), loaded);
}

// The save dialog is answered from ui.saveAnswers; with none given, the save counts as cancelled.
class Save : public FilesTest {};

// The proposed name takes the last file name, ending in .zrv. With no name it is "MyZORVEL".
TEST_F(Save, ProposesANameFromTheLastFile) {
  struct Case {
    const char* last;
    const char* proposal;
  };
  // Worked cases: "quartz.cif" and "quartz.txt" give "quartz.zrv", and "QUARTZ.CIF" gives
  // "QUARTZ.zrv". "a.cif.txt" gives "a.zrv.zrv".
  const std::vector<Case> cases = {{"", "MyZORVEL"},
                                   {"quartz.cif", "quartz.zrv"},
                                   {"quartz.txt", "quartz.zrv"},
                                   {"quartz.zrv", "quartz.zrv"},
                                   {"QUARTZ.CIF", "QUARTZ.zrv"},
                                   {"a.cif.txt", "a.zrv.zrv"}};
  for (const Case& c : cases) {
    M::filename = c.last;
    ui.proposals.clear();
    // Cancelled: the proposal is still stored in M::filename, but nothing is written.
    M::save();  // cancelled
    EXPECT_EQ(ui.proposals, std::vector<std::string>{c.proposal});
    EXPECT_EQ(M::filename, c.proposal);
  }
  // The cancelled saves wrote nothing to the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// The chosen name is used as given, without .zrv added, and no temporary file remains.
TEST_F(Save, WritesExactlyWhereTheUserChose) {
  M::openText(fixture, "fixture.zrv");
  // A single answer, the path without an extension.
  ui.saveAnswers = {(dir / "chosen").string()};
  M::save();
  EXPECT_EQ(M::filename, "chosen");
  expectSameFile(readText(dir / "chosen"), fixture);
  // The temporary file next to the target must be gone after a save that succeeds.
  EXPECT_FALSE(std::filesystem::exists(dir / "chosen.tmp"));
  EXPECT_TRUE(ui.messages.empty());
}

// Saving through a link writes into the link's target and keeps the link a link.
TEST_F(Save, ALinkStaysALinkAndTheFileKeepsItsPermissions) {
  namespace fs = std::filesystem;
  M::openText(fixture, "fixture.zrv");
  fs::create_directory(dir / "data");
  writeText(dir / "data" / "real.zrv", "the old file\n");
  // The target is read-only for everyone, yet the save succeeds and the bits stay as they were.
  fs::permissions(dir / "data" / "real.zrv",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // A relative link into the data folder, resolved from dir.
  fs::create_symlink(fs::path("data") / "real.zrv", dir / "link.zrv");
  ui.saveAnswers = {(dir / "link.zrv").string()};
  // No message means the save succeeded.
  M::save();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.zrv")));
  expectSameFile(readText(dir / "data" / "real.zrv"), fixture);
  // Only the permission bits are compared, masked with perms::all.
  EXPECT_EQ(fs::status(dir / "data" / "real.zrv").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(fs::exists(dir / "data" / "real.zrv.tmp"));
  EXPECT_EQ(M::filename, "link.zrv");
}

// A save that cannot make its temporary file leaves the old file's contents unchanged and gives
// one message.
TEST_F(Save, AFailedSaveLeavesTheOldFileInPlace) {
  M::openText(fixture, "fixture.zrv");
  writeText(dir / "good.zrv", "the good file\n");
  // A folder in the temporary file's place makes the save fail before the old file is touched.
  std::filesystem::create_directory(dir / "good.zrv.tmp");  // the temporary file cannot be made
  ui.saveAnswers = {(dir / "good.zrv").string()};
  M::save();
  EXPECT_EQ(readText(dir / "good.zrv"), "the good file\n");
  EXPECT_EQ(ui.messages, std::vector<std::string>{"The structure could not be saved to\r" +
                                                  (dir / "good.zrv").string()});

  ui.messages.clear();
  // A path in folders that do not exist makes writeStructureFile return false with exactly one
  // message.
  EXPECT_FALSE(M::writeStructureFile((dir / "no" / "such" / "folder.zrv").string()));
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
