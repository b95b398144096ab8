// CIF import: real files from journals and databases, small fixtures that show how a line
// scanner goes wrong, malformed files, several structures in one file, and Save afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "files/cifimport.h"
#include "files/structurefile.h"
#include "files_test_support.h"
#include "model/interpret.h"
#include "model/symmetry.h"
#include "model/text.h"
#include "model/thermalrows.h"

namespace {

using namespace files_test;
namespace fs = std::filesystem;
using M::ParamFields;

const fs::path cifData = fs::path(KELVARO_TEST_DATA) / "cif";
const char* const noOperators =
    "The file gives no symmetry operators: the atoms are taken as they stand (x, y, z).";

// Notes when each message came, to tell a message shown before the import from one after it.
struct QuestionUi : RecordingUi {
  std::vector<std::int64_t> atomsAtMessage;  // the model's atoms when each message came
  void message(const std::string& text) override {
    RecordingUi::message(text);
    atomsAtMessage.push_back(M::natom);
  }
};

class CifImport : public FilesTest {
 protected:
  QuestionUi qui;
  ParamFields f;
  void SetUp() override {
    FilesTest::SetUp();
    kelvaro::setUi(&qui);
  }
  bool import(const fs::path& path) { return M::importCifFile(path.string(), f); }
  bool importText(const std::string& text, const char* name = "fixture.cif") {
    writeText(dir / name, text);
    return import(dir / name);
  }
  std::vector<std::string> fieldLines(const std::string& text) { return M::textLines(text); }

  struct Refusal {
    const char* name;
    std::string text;
    std::string message;
  };
  /// Each file is refused with its one message, and the structure imported before it stays with
  /// its fields and thermal rows.
  void expectEachRefused(const std::vector<Refusal>& cases) {
    ASSERT_TRUE(import(cifData / "c2c_2204100.cif"));
    M::filename = "kept.zrv";
    const ParamFields before = f;
    const std::string model = loadedModel(), thermal = M::thermal;
    for (const Refusal& c : cases) {
      SCOPED_TRACE(c.name);
      qui.messages.clear();
      EXPECT_FALSE(importText(c.text));
      EXPECT_EQ(qui.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(M::filename, "kept.zrv");
      EXPECT_EQ(loadedModel(), model);
      EXPECT_EQ(M::thermal, thermal);
      EXPECT_EQ(f.atoms, before.atoms);
      EXPECT_EQ(f.cell, before.cell);
    }
  }
};

const std::string refused = "The structure cannot be imported.\r";

/// A small structure block; `extra` is appended inside the block.
std::string block(const std::string& name, const std::string& extra = {}) {
  return "data_" + name +
         "\n_cell_length_a 5.43(2)\n_cell_length_b 6\n_cell_length_c 7\n"
         "_cell_angle_alpha 90\n_cell_angle_beta 100.5(1)\n_cell_angle_gamma 90\n"
         "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n"
         "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
         "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
         "C1 C 0.1 0.2 0.3 0.02\nO1 O 0.4 0.5 0.6 0.03\n" +
         extra;
}

// ---- real files ----

TEST_F(CifImport, EveryRealFileImports) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(cifData)) {
    if (entry.path().extension() != ".cif") continue;
    ++files;
    M::reset();
    f = ParamFields();
    qui.messages.clear();
    SCOPED_TRACE(entry.path().filename().string());
    ASSERT_TRUE(import(entry.path()));
    EXPECT_TRUE(qui.messages.empty());
    EXPECT_EQ(M::filename, entry.path().filename().string());
    EXPECT_GE(M::natom, 1);
    EXPECT_GE(M::nsym, 1);
    EXPECT_EQ(static_cast<std::int64_t>(f.list2.size()), M::natom);
    for (std::int64_t n = 1; n <= M::natom; ++n)
      for (int j = 1; j <= 3; ++j) EXPECT_TRUE(std::isfinite(M::pp(j, n)));
    EXPECT_GT(M::a(1), 0.0f);
    // The anisotropic rows all name atoms and read without a message.
    if (!M::thermal.empty()) {
      EXPECT_TRUE(M::readThermalRows(M::thermal, "9", M::aniso == "11 22 33 12 13 23 "));
      EXPECT_TRUE(qui.messages.empty());
    }
  }
  EXPECT_EQ(files, 8);
}

TEST_F(CifImport, MalformedOrEmptyFilesAreRefusedAndNothingChanges) {
  ASSERT_TRUE(import(cifData / "hex_P-3m1_2013551_MgI2.cif"));
  M::filename = "kept.zrv";
  const ParamFields before = f;
  const std::string thermal = M::thermal, header = M::header;
  const std::int64_t natom = M::natom, nsym = M::nsym;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(cifData / "syntax")) {
    ++files;
    qui.messages.clear();
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_FALSE(import(entry.path()));
    EXPECT_EQ(qui.messages.size(), 1u);
    EXPECT_EQ(M::filename, "kept.zrv");
    EXPECT_EQ(M::natom, natom);
    EXPECT_EQ(M::nsym, nsym);
    EXPECT_EQ(M::header, header);
    EXPECT_EQ(M::thermal, thermal);
    EXPECT_EQ(f.atoms, before.atoms);
    EXPECT_EQ(f.cell, before.cell);
    EXPECT_EQ(f.list2, before.list2);
  }
  EXPECT_EQ(files, 14);
}

TEST_F(CifImport, RefusalsSayWhy) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"syntax/unterminated-text-field.cif",
       "The file could not be read as a CIF.\rLine 12: unterminated text field."},
      {"syntax/duplicate_tag.cif",
       "The file could not be read as a CIF.\rLine 1: the data name _tag appears twice."},
      {"syntax/multiline-text.cif",
       "No structure was found in this file: it holds no unit cell and no atom sites."},
  };
  for (const Case& c : cases) {
    qui.messages.clear();
    EXPECT_FALSE(import(cifData / c.file));
    EXPECT_EQ(qui.messages, std::vector<std::string>{c.message}) << c.file;
  }
  qui.messages.clear();
  EXPECT_FALSE(importText("C1 0.1 0.2 0.3\n", "structure.txt"));  // not a CIF at all
  ASSERT_EQ(qui.messages.size(), 1u);
  EXPECT_EQ(qui.messages[0].substr(0, 44), "The file could not be read as a CIF.\rLine 1:");
  qui.messages.clear();
  EXPECT_FALSE(import(dir / "missing.cif"));
  EXPECT_EQ(qui.messages, std::vector<std::string>{"The file could not be read:\r" +
                                                   (dir / "missing.cif").string()});
}

TEST_F(CifImport, CentredMonoclinicStructureFillsTheFields) {
  ASSERT_TRUE(import(cifData / "c2c_2204100.cif"));
  EXPECT_EQ(f.title, "C23 H27 Cl4 N5 O3 P3");
  EXPECT_EQ(f.sgroup, "C 2/c");
  EXPECT_EQ(f.cell,
            (std::array<std::string, 6>{"18.531", "13.431", "24.043", "90", "95.23", "90"}));
  EXPECT_EQ(fieldLines(f.symmetry).size(), 8u);
  EXPECT_EQ(fieldLines(f.symmetry)[1], "-x, y, -z+1/2");
  EXPECT_EQ(M::header, "C23 H27 Cl4 N5 O3 P3");
  EXPECT_EQ(M::nsym, 8);
  EXPECT_EQ(M::natom, 67);
  EXPECT_EQ(fieldLines(f.atoms)[0], "Cl1 Cl 0.18455(11) 0.36564(16) 0.01082(7) 0.0928(6) Uani 1 d");
  EXPECT_EQ(M::aniso, "11 22 33 12 13 23 ");
  const std::vector<std::string> rows = fieldLines(M::thermal);
  EXPECT_EQ(rows.size(), 39u);
  EXPECT_EQ(rows[0], "Cl1 0.1061(14) 0.1183(15) 0.0525(8) 0.0094(11) -0.0004(8) -0.0300(9) 8");
}

// The thermal rows of the import, read as the Thermal Parameters window reads them, give every
// anisotropic atom ellipsoids whose mean squared radius is the file's U_eq. The file gives many
// U_ij to three decimals only, and its U_eq were evaluated before that rounding: the bound is
// 0.0002 Å² beyond what rounding the six values can shift the trace.
TEST_F(CifImport, ImportedEllipsoidsHaveTheFilesUeq) {
  ASSERT_TRUE(import(cifData / "c2c_2204100.cif"));
  std::map<std::string, double> ueq;
  for (const std::string& row : fieldLines(f.atoms)) {
    std::vector<std::string> w;
    for (std::size_t from = 0, to; from < row.size(); from = to + 1) {
      to = row.find(' ', from);
      if (to == std::string::npos) to = row.size();
      w.push_back(row.substr(from, to - from));
    }
    if (w[6] == "Uani") ueq[w[0]] = kelvaro::val(w[5]);
  }
  std::map<std::string, int> decimals;  // the fewest decimals among an atom's six U_ij
  for (const std::string& row : fieldLines(M::thermal)) {
    int fewest = 9;
    for (std::size_t p = row.find('.'); p != std::string::npos; p = row.find('.', p + 1)) {
      int d = 0;
      while (p + 1 + d < row.size() && std::isdigit(static_cast<unsigned char>(row[p + 1 + d])))
        ++d;
      fewest = std::min(fewest, d);
    }
    decimals[row.substr(0, row.find(' '))] = fewest;
  }
  ASSERT_TRUE(M::readThermalRows(M::thermal, "9", true));
  int checked = 0, fourDecimals = 0;
  for (std::int64_t n = 1; n <= M::natom; ++n) {
    if (!ueq.count(M::chem(n))) continue;
    ++checked;
    EXPECT_EQ(M::tp(7, n), 8.0f);
    double meanSquare = 0;
    for (int k = 1; k <= 3; ++k) meanSquare += double(M::ev(k, n)) * M::ev(k, n) / 3;
    const int d = decimals.at(M::chem(n));
    if (d >= 4) ++fourDecimals;
    EXPECT_NEAR(meanSquare, ueq[M::chem(n)], 0.0002 + 0.5 * std::pow(10.0, -d)) << M::chem(n);
  }
  EXPECT_EQ(checked, 39);
  EXPECT_EQ(fourDecimals, 7);
}

TEST_F(CifImport, BetaValuesUnderBTagsAreReadAsBeta) {
  ASSERT_TRUE(import(cifData / "amcsd_9009872_Bij_tag_beta_values_I2a.cif"));
  EXPECT_EQ(fieldLines(f.atoms)[0], "Cu1 Cu 0.1137(2) 0.1165(2) 0.0341(1) ? . 1. .");
  ASSERT_TRUE(M::readThermalRows(M::thermal, "9", true));
  for (std::int64_t n = 1; n <= M::natom; ++n) {
    EXPECT_EQ(M::tp(7, n), 0.0f) << M::chem(n);
    double meanSquare = 0;
    for (int k = 1; k <= 3; ++k) meanSquare += double(M::ev(k, n)) * M::ev(k, n) / 3;
    EXPECT_GT(meanSquare, 0.01) << M::chem(n);  // atoms of a room-temperature structure
    EXPECT_LT(meanSquare, 0.1) << M::chem(n);
  }
}

// ---- what a line scanner gets wrong ----

TEST_F(CifImport, FieldsComeFromTheDataNamesNotFromLinePositions) {
  const std::string text =
      "data_x\n"
      "_chemical_formula_sum\n'C2 H6 O'\n"  // the value on the next line
      "_space_group_name_H-M_alt 'P 21/c'\n"
      "_publ_section_title\n;\n_cell_length_a 99\nloop_\n_atom_site_label\n;\n"  // a text field
      "_cell_length_a 5.43(2)\n_cell_length_b\n6.1\n_cell_length_c 7\n"
      "_cell_angle_alpha 90\n_cell_angle_beta 100.5(1)\n_cell_angle_gamma 90.0\n"
      "loop_\n_space_group_symop_id\n_space_group_symop_operation_xyz\n"
      "1 'x, y, z'\n2 '-x, y+1/2, -z+1/2'\n"
      "loop_\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_label\n"
      "_atom_site_occupancy\n_atom_site_B_iso_or_equiv\n"
      "0.1 0.2 0.3 C1a 0.5 1.5\n0.4(1) 0.5 0.6 Cl2 . ?\n"
      "loop_\n_atom_site_aniso_label\n_atom_site_aniso_B_11\n_atom_site_aniso_B_22\n"
      "_atom_site_aniso_B_33\n_atom_site_aniso_B_23\n_atom_site_aniso_B_13\n"
      "_atom_site_aniso_B_12\n_atom_site_aniso_type_symbol\n"
      "Cl2 1.1 1.2 1.3 0.23 0.13 0.12 Cl\n"
      "loop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\nC1a Cl2\n";
  ASSERT_TRUE(importText(text));
  EXPECT_EQ(f.title, "C2 H6 O");
  EXPECT_EQ(f.sgroup, "P 21/c");
  EXPECT_EQ(f.cell, (std::array<std::string, 6>{"5.43", "6.1", "7", "90", "100.5", "90"}));
  EXPECT_EQ(f.symmetry, "x, y, z\r-x, y+1/2, -z+1/2\r");
  EXPECT_EQ(fieldLines(f.atoms), (std::vector<std::string>{"C1a C 0.1 0.2 0.3 0.018997721 . 0.5 .",
                                                           "Cl2 Cl 0.4(1) 0.5 0.6 ? . . ."}));
  EXPECT_EQ(M::nsym, 2);
  EXPECT_EQ(M::natom, 2);
  EXPECT_FLOAT_EQ(M::tp(1, 1), 1.5f / 78.9568352f);
  EXPECT_EQ(M::tp(7, 1), 6.0f);
  EXPECT_EQ(M::other(1), "0.5 atom");
  EXPECT_FLOAT_EQ(M::pp(1, 2), 0.4f);
  EXPECT_EQ(M::aniso, "11 22 33 23 13 12 ");
  EXPECT_EQ(M::thermal, "Cl2 1.1 1.2 1.3 0.23 0.13 0.12 4\r");
}

TEST_F(CifImport, TypeSymbolsAreElementsAndComeFromTheLabelWhenMissing) {
  const std::string text =
      "data_x\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n_cell_angle_alpha 90\n"
      "_cell_angle_beta 90\n_cell_angle_gamma 90\n"
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\nFe1 Fe3+ 0.1 0.2 0.3\nO2 ? 0.4 0.5 0.6\n'N 3' . 0.7 0.8 0.9\n";
  ASSERT_TRUE(importText(text));
  EXPECT_EQ(fieldLines(f.atoms),
            (std::vector<std::string>{"Fe1 Fe 0.1 0.2 0.3 ? . . .", "O2 O 0.4 0.5 0.6 ? . . .",
                                      "N_3 N 0.7 0.8 0.9 ? . . ."}));
  ASSERT_EQ(M::natom, 3);
  EXPECT_FLOAT_EQ(M::pp(3, 1), 0.3f);
  EXPECT_EQ(f.symmetry, "x, y, z\r");  // no operators listed: the atoms as they stand
  EXPECT_EQ(M::nsym, 1);
  EXPECT_EQ(qui.messages, std::vector<std::string>{noOperators});
}

TEST_F(CifImport, EveryImportIsAFreshStructure) {
  ASSERT_TRUE(import(cifData / "c2c_2204100.cif"));
  M::kind(2) = 33;
  M::latom = 2;
  M::nc = 1;
  f.centering = ".5,.5,0";
  ASSERT_TRUE(
      importText("data_bare\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n"
                 "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                 "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                 "_atom_site_fract_z\nNa1 0 0 0\n"));
  EXPECT_EQ(f.title, "");
  EXPECT_EQ(f.sgroup, "");
  EXPECT_EQ(f.cell, (std::array<std::string, 6>{"4", "4", "4", "90", "90", "90"}));
  EXPECT_EQ(f.symmetry, "x, y, z\r");
  EXPECT_EQ(f.atoms, "Na1 Na 0 0 0 ? . . .\r");
  EXPECT_EQ(f.centering, "");
  EXPECT_EQ(M::thermal, "");
  EXPECT_EQ(M::aniso, "11 22 33 12 13 23 ");  // a valid order, for Save to write
  EXPECT_EQ(M::natom, 1);
  EXPECT_EQ(M::nsym, 1);
  EXPECT_EQ(M::latom + M::nc, 0);
  EXPECT_EQ(M::kind(2), 0.0f);
  EXPECT_EQ(M::filename, "fixture.cif");
}

/// What an import or a typed structure gives, without the view: the view stays as the user set it.
/// The structure as saved, without the view and the scale factors, which stay as they were set.
std::string structureWithoutView() {
  std::vector<std::string> rows = lines(loadedModel());
  const auto view = std::find(rows.begin(), rows.end(), "Origin and rotation matrix");
  if (view != rows.end() && rows.end() - view >= 5) rows.erase(view, view + 5);
  const auto scales = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.rfind("Scale factors", 0) == 0;
  });
  if (scales != rows.end() && rows.end() - scales >= 2) rows.erase(scales + 1);
  return joinLines(rows);
}

TEST_F(CifImport, AnImportOverALoadedStructureIsTheImportAtStart) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {{"c2c", readText(cifData / "c2c_2204100.cif")},
                                   {"hex", readText(cifData / "hex_P-3m1_2013551_MgI2.cif")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M::reset();
    ASSERT_TRUE(importText(c.text));
    const std::string atStart = structureWithoutView();
    M::reset();
    ASSERT_TRUE(M::openText(dataFile("files_c2c_2204100.zrv"), "before.zrv"));
    ASSERT_TRUE(importText(c.text));
    EXPECT_EQ(structureWithoutView(), atStart);
  }
}

// An operator that reads as no element would flatten every image of the file's atoms onto a
// plane: the file is refused, naming the operator, and the structure loaded before stays.
TEST_F(CifImport, AnOperatorThatIsNoElementRefusesTheFile) {
  const std::string good = block("odd");
  const std::size_t at = good.find("-x,-y,-z");
  M::reset();
  ASSERT_TRUE(M::openText(dataFile("files_c2c_2204100.zrv"), "before.zrv"));
  const std::string loaded = structureWithoutView();
  for (const char* op : {"'?'", "'-x,-y'", "'x;y;z'"}) {
    qui.messages.clear();
    EXPECT_FALSE(importText(good.substr(0, at) + op + "\n" + good.substr(at))) << op;
    ASSERT_EQ(qui.messages.size(), 1u) << op;
    const std::string line = std::string(op).substr(1, std::strlen(op) - 2);
    EXPECT_EQ(qui.messages[0].rfind("The symmetry line 2, \"" + line + "\", is not a symmetry", 0),
              0u)
        << qui.messages[0];
    EXPECT_EQ(structureWithoutView(), loaded) << op;
  }
  // Written as CIF loops give it, with its operator number, the operator is read as meant.
  EXPECT_TRUE(importText(good.substr(0, at) + "'2 -x,-y,-z'\n" + good.substr(at + 9)));
  EXPECT_EQ(M::nsym, 2);
  EXPECT_EQ(M::matsym(2), "-x,-y,-z");
}

TEST_F(CifImport, AStructureTypedAfterNewIsTheOneTypedAtStart) {
  // Atoms typed in the comma form take no thermal value from the file, and elements none of
  // its symmetry.
  const auto typed = [this] {
    f.cell = {"5", "6", "7", "90", "90", "90"};
    f.symmetry = "x,y,z\r-x,-y,z\r";
    f.atoms = "C1, .1, .2, .3\rO1, .4, .5, .6\r";
    M::interpret(f);
    return structureWithoutView();
  };
  M::reset();
  const std::string atStart = typed();
  M::reset();
  ASSERT_TRUE(M::openText(dataFile("files_c2c_2204100.zrv"), "before.zrv"));
  M::newStructure(f);
  EXPECT_EQ(typed(), atStart);
}

TEST_F(CifImport, LineEndsAndEncodings) {
  const std::string lf =
      "data_x\n_chemical_formula_sum 'Cu \xC3\x85'\n_cell_length_a 5\n"
      "_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
      "_cell_angle_beta 90\n_cell_angle_gamma 90\n"
      "_space_group_name_Hall 'P 1'\n"
      "_publ_section_title\n;\nline one\nline two\n;\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\nCu1 0.1 0.2 0.3\n# a comment\n";
  auto replaced = [&](const std::string& end) {
    std::string out;
    for (char ch : lf) out += ch == '\n' ? end : std::string(1, ch);
    return out;
  };
  std::string latin1 = lf;
  latin1.replace(latin1.find("\xC3\x85"), 2, "\xC5");
  const std::pair<const char*, std::string> cases[] = {
      {"LF", lf},
      {"CRLF", replaced("\r\n")},
      {"CR", replaced("\r")},
      {"byte-order mark", "\xEF\xBB\xBF" + lf},
      {"Latin-1", latin1},
      {"DOS end-of-file mark", replaced("\r\n") + "\x1a"},
  };
  for (const auto& [what, text] : cases) {
    M::reset();
    f = ParamFields();
    qui.messages.clear();
    ASSERT_TRUE(importText(text)) << what << ": " << (qui.messages.empty() ? "" : qui.messages[0]);
    EXPECT_EQ(f.title, "Cu \xC3\x85") << what;
    EXPECT_EQ(f.cell[2], "7") << what;
    EXPECT_EQ(M::natom, 1) << what;
    EXPECT_FLOAT_EQ(M::pp(3, 1), 0.3f) << what;
  }
}

// ---- several structures ----

TEST_F(CifImport, EachFurtherStructureIsOfferedInTurn) {
  const std::string text = block("one") + "data_empty\n_journal_year 2000\n" +
                           block("two", "_chemical_formula_sum 'two'\n") +
                           block("three", "_chemical_formula_sum 'three'\n");
  const std::string question = "There may be another structure in this file.|Import structure ";
  struct Case {
    std::deque<int> answers;
    const char* title;
    std::size_t asked;
  };
  const Case cases[] = {{{1}, "", 1}, {{3, 1}, "two", 2}, {{3, 3}, "three", 2}, {{3, 0}, "two", 2}};
  for (const Case& c : cases) {
    qui.asked.clear();
    qui.answers = c.answers;
    ASSERT_TRUE(importText(text));
    EXPECT_EQ(f.title, c.title);
    ASSERT_EQ(qui.asked.size(), c.asked);
    EXPECT_EQ(qui.asked[0], question + "2 instead?|No||Yes");
    if (c.asked > 1) {
      EXPECT_EQ(qui.asked[1], question + "3 instead?|No||Yes");
    }
  }
}

TEST_F(CifImport, SyntheticBlocksOfDisplacementsEachImport) {
  // Answer Yes up to block k, then No: the k-th of the eight structures is imported.
  const fs::path file = cifData / "synthetic_adp_information_Bij_Uij_partial.cif";
  struct Case {
    int block;
    float u;  // the first thermal value: U_iso, or U_11 / B_11 of the thermal row
    float type;
    const char* row;  // the thermal row
  };
  const Case cases[] = {{1, 0.1f / 78.9568352f, 6, ""},   {2, 0.1f, 6, ""},
                        {3, 1, 4, "H 1 1 1.5 0.5 0 0 4"}, {4, 1, 8, "H 1 1 1.5 0.5 0 0 8"},
                        {6, 1, 8, "H 1 1 1.5 0.5 0 0 8"}, {8, 0, 6, ""}};
  for (const Case& c : cases) {
    qui.answers.assign(std::size_t(c.block - 1), 3);
    qui.answers.push_back(1);
    ASSERT_TRUE(import(file));
    ASSERT_EQ(M::natom, 1);
    EXPECT_FLOAT_EQ(M::tp(1, 1), c.u) << c.block;
    EXPECT_EQ(M::tp(7, 1), c.type) << c.block;
    EXPECT_EQ(M::thermal, c.row[0] ? std::string(c.row) + "\r" : "") << c.block;
  }
}

// ---- files that lack something, or say it another way ----

/// A real file changed as a test needs it: the changes are made on whole lines.
class Derived {
 public:
  explicit Derived(const fs::path& file) : rows_(lines(readText(file))) {}
  /// Without the loop that has `tag` among its data names.
  Derived& withoutLoop(const std::string& tag) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (rows_[i] != "loop_") {
        out.push_back(rows_[i]);
        continue;
      }
      std::size_t end = i + 1;
      bool found = false;
      for (; end < rows_.size() && rows_[end].rfind('_', 0) == 0; ++end)
        found = found || rows_[end] == tag;
      for (; end < rows_.size() && !rows_[end].empty() && rows_[end][0] != '_' &&
             rows_[end][0] != '#' && rows_[end] != "loop_";
           ++end) {
      }
      if (!found) {
        out.push_back(rows_[i]);
        continue;
      }
      i = end - 1;
    }
    rows_ = out;
    return *this;
  }
  /// Without the lines that begin with `prefix`.
  Derived& without(const std::string& prefix) {
    std::erase_if(rows_, [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    return *this;
  }
  /// Every line that begins with `from` begins with `to` instead.
  Derived& renamed(const std::string& from, const std::string& to) {
    for (std::string& r : rows_)
      if (r.rfind(from, 0) == 0) r = to + r.substr(from.size());
    return *this;
  }
  /// The line that begins with `from` replaced by `to`.
  Derived& replaced(const std::string& from, const std::string& to) {
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const std::string& r) { return r.rfind(from, 0) == 0; });
    EXPECT_NE(row, rows_.end()) << from;
    if (row != rows_.end()) *row = to;
    return *this;
  }
  /// `added` as a line after the one that begins with `after`.
  Derived& added(const std::string& after, const std::string& added) {
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const std::string& r) { return r.rfind(after, 0) == 0; });
    EXPECT_NE(row, rows_.end()) << after;
    if (row != rows_.end()) rows_.insert(row + 1, added);
    return *this;
  }
  std::string text() const { return joinLines(rows_); }

 private:
  std::vector<std::string> rows_;
};

const fs::path p21c = cifData / "p21c_2008520_organic_Hiso.cif";

/// The symmetry elements as their texts, in no particular order.
std::vector<std::string> elementTexts() {
  std::vector<std::string> out;
  for (std::int64_t n = 1; n <= M::nsym; ++n) out.push_back(M::matsym(n));
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(CifImport, WithoutAnOperatorLoopTheSpaceGroupSymbolGivesTheOperators) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> dropped;  // further lines taken out
    std::int64_t operators;
    bool sameOrder;  // the symbol's operators come in the order the file lists them
  };
  const Case cases[] = {
      {"Hall and H-M symbols", "p21c_2008520_organic_Hiso.cif", {}, 4, true},
      {"H-M symbol only",
       "p21c_2008520_organic_Hiso.cif",
       {"_symmetry_space_group_name_Hall"},
       4,
       true},
      {"C-centred", "c2c_2204100.cif", {}, 8, false},
      {"hexagonal", "hex_P-3m1_2013551_MgI2.cif", {"_symmetry_space_group_name_Hall"}, 12, false},
      {"body-centred cubic", "cubic_Ia-3_1008449.cif", {}, 48, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M::reset();
    ASSERT_TRUE(import(cifData / c.file));
    const std::string whole = structureWithoutView();
    const std::vector<std::string> elements = elementTexts();
    const std::string atoms = f.atoms, thermal = M::thermal;
    Derived d(cifData / c.file);
    d.withoutLoop("_symmetry_equiv_pos_as_xyz");
    for (const std::string& tag : c.dropped) d.without(tag);
    ASSERT_EQ(d.text().find("_symmetry_equiv_pos_as_xyz"), std::string::npos);
    M::reset();
    qui.messages.clear();
    ASSERT_TRUE(importText(d.text()));
    EXPECT_TRUE(qui.messages.empty());
    EXPECT_EQ(M::nsym, c.operators);
    EXPECT_EQ(elementTexts(), elements);
    EXPECT_EQ(f.atoms, atoms);
    EXPECT_EQ(M::thermal, thermal);
    if (c.sameOrder) {
      EXPECT_EQ(structureWithoutView(), whole);
    }
  }
}

TEST_F(CifImport, WithoutOperatorsOrAKnownSymbolTheAtomsStandAsTheyAreAndTheUserIsTold) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  auto noLoop = [] {
    Derived d(p21c);
    d.withoutLoop("_symmetry_equiv_pos_as_xyz");
    return d;
  };
  const Case cases[] = {
      {"no symbol", noLoop().without("_symmetry_space_group_name_").text(), noOperators},
      {"an unknown symbol",
       noLoop()
           .without("_symmetry_space_group_name_Hall")
           .replaced("_symmetry_space_group_name_H-M",
                     "_symmetry_space_group_name_H-M 'P 1 21/q 1'")
           .text(),
       "The file gives no symmetry operators and no space group the program knows (P 1 21/q 1): "
       "the atoms are taken as they stand (x, y, z)."},
      {"an unreadable Hall symbol and an unknown H-M symbol",
       noLoop()
           .replaced("_symmetry_space_group_name_Hall", "_symmetry_space_group_name_Hall '-Q 9'")
           .replaced("_symmetry_space_group_name_H-M", "_symmetry_space_group_name_H-M 'P 9'")
           .text(),
       "The file gives no symmetry operators and no space group the program knows (P 9): the "
       "atoms are taken as they stand (x, y, z)."},
      // A setting whose two-fold axis reads x-2y: no equivalent position of the program.
      {"a Hall symbol with elements of other than whole axes",
       noLoop()
           .without("_symmetry_space_group_name_H-M")
           .replaced("_symmetry_space_group_name_Hall",
                     "_symmetry_space_group_name_Hall 'P 2x (x+y,y,z)'")
           .text(),
       "The file gives no symmetry operators and no space group the program knows (P 2x "
       "(x+y,y,z)): the atoms are taken as they stand (x, y, z)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qui.messages.clear();
    ASSERT_TRUE(importText(c.text));
    EXPECT_EQ(qui.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(f.symmetry, "x, y, z\r");
    EXPECT_EQ(M::nsym, 1);
    EXPECT_EQ(M::natom, 30);
  }
  // An unreadable Hall symbol beside a known H-M symbol: the H-M symbol gives the operators.
  qui.messages.clear();
  ASSERT_TRUE(importText(
      noLoop()
          .replaced("_symmetry_space_group_name_Hall", "_symmetry_space_group_name_Hall '-Q 9'")
          .text()));
  EXPECT_TRUE(qui.messages.empty());
  EXPECT_EQ(M::nsym, 4);
}

// The fixture is the p21c file with its U_ij turned into beta_ij = 2 pi^2 a*_i a*_j U_ij (seven
// decimals) under the beta tags.
TEST_F(CifImport, BetaTagsGiveTheEllipsoidsOfTheUijTheyWereMadeFrom) {
  ASSERT_TRUE(import(p21c));
  std::map<std::string, std::array<float, 3>> radii;
  for (std::int64_t n = 1; n <= M::natom; ++n)
    radii[M::chem(n)] = {M::ev(1, n), M::ev(2, n), M::ev(3, n)};
  ASSERT_TRUE(import(cifData / "derived" / "p21c_2008520_beta.cif"));
  EXPECT_TRUE(qui.messages.empty());
  ASSERT_EQ(M::natom, 30);
  int anisotropic = 0;
  for (std::int64_t n = 1; n <= M::natom; ++n) {
    if (M::tp(7, n) == 0.0f) ++anisotropic;
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(M::ev(k, n), radii.at(M::chem(n))[std::size_t(k - 1)], 2e-4) << M::chem(n);
  }
  EXPECT_EQ(anisotropic, 18);
}

// The fixture is the p21c file with its fractional coordinates turned into Cartesian ones (a
// along x, b in the xy plane; five decimals).
TEST_F(CifImport, CartesianCoordinatesAreTurnedIntoFractionalOnesByTheCell) {
  ASSERT_TRUE(import(p21c));
  std::vector<float> fractional;
  for (std::int64_t n = 1; n <= M::natom; ++n)
    for (int j = 1; j <= 3; ++j) fractional.push_back(M::pp(j, n));
  const std::string thermal = M::thermal;
  ASSERT_TRUE(import(cifData / "derived" / "p21c_2008520_cartesian.cif"));
  EXPECT_TRUE(qui.messages.empty());
  ASSERT_EQ(M::natom, 30);
  for (std::int64_t n = 1; n <= M::natom; ++n)
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(M::pp(j, n), fractional[std::size_t((n - 1) * 3 + j - 1)], 2e-6) << M::chem(n);
  EXPECT_EQ(M::thermal, thermal);
}

TEST_F(CifImport, FractionsAreReadAsTheirValue) {
  const fs::path hex = cifData / "hex_P-3m1_2013551_MgI2.cif";
  const std::string iodine = "I 0.3333 0.6667";
  ASSERT_TRUE(importText(
      Derived(hex).replaced(iodine, "I 1/3 2/3 0.75763(6) 0.0120(3) Uani d S 1 . . I").text()));
  ASSERT_EQ(M::natom, 2);
  EXPECT_EQ(M::pp(1, 2), 1.0f / 3);
  EXPECT_EQ(M::pp(2, 2), 2.0f / 3);
  // Signs. A fraction of no value (1/0) is no number: NonNumbersRefuseTheStructure.
  ASSERT_TRUE(importText(
      Derived(hex).replaced(iodine, "I -1/4 +3/4 0.75763(6) 0.0120(3) Uani d S 1 . . I").text()));
  EXPECT_EQ(M::pp(1, 2), -0.25f);
  EXPECT_EQ(M::pp(2, 2), 0.75f);
  EXPECT_EQ(M::pp(3, 2), 0.75763f);
}

TEST_F(CifImport, DottedNamesReadAsTheirUnderscoreTwins) {
  ASSERT_TRUE(import(p21c));
  const std::string whole = structureWithoutView();
  const ParamFields fields = f;
  auto dotted = [] {
    Derived d(p21c);
    d.renamed("_cell_length_", "_cell.length_")
        .renamed("_cell_angle_", "_cell.angle_")
        .renamed("_atom_site_", "_atom_site.")
        .renamed("_atom_site.aniso_", "_atom_site_aniso.")
        .renamed("_symmetry_equiv_pos_as_xyz", "_space_group_symop.operation_xyz")
        .renamed("_symmetry_space_group_name_H-M", "_space_group.name_H-M_alt")
        .renamed("_symmetry_space_group_name_Hall", "_space_group.name_Hall")
        .renamed("_chemical_formula_sum", "_chemical_formula.sum");
    return d;
  };
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"dotted names", dotted().text()},
      {"operators from the dotted Hall symbol",
       dotted().withoutLoop("_space_group_symop.operation_xyz").text()},
      {"operators from the dotted H-M symbol", dotted()
                                                   .withoutLoop("_space_group_symop.operation_xyz")
                                                   .without("_space_group.name_Hall")
                                                   .text()},
      // A dotted name beside its underscore twin is not read twice: the twin holds, written
      // before or after it.
      {"both forms", Derived(p21c).added("_cell_length_a", "_cell.length_a 99").text()},
      {"both forms, the dotted one first",
       Derived(p21c).added("_cell_formula_units_Z", "_cell.length_a 99").text()},
  };
  ASSERT_EQ(dotted().text().find("_cell_length"), std::string::npos);
  ASSERT_EQ(dotted().text().find("_atom_site_fract"), std::string::npos);
  ASSERT_EQ(dotted().text().find("_atom_site_aniso_U"), std::string::npos);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M::reset();
    qui.messages.clear();
    ASSERT_TRUE(importText(c.text));
    EXPECT_TRUE(qui.messages.empty());
    EXPECT_EQ(f.title, fields.title);
    EXPECT_EQ(f.sgroup, fields.sgroup);
    EXPECT_EQ(f.atoms, fields.atoms);
    EXPECT_EQ(structureWithoutView(), whole);
  }
}

TEST_F(CifImport, ARefusedFileSaysWhatIsMissingAndKeepsTheStructure) {
  expectEachRefused({
      {"part of the cell",
       Derived(p21c)
           .without("_cell_length_b")
           .replaced("_cell_angle_gamma", "_cell_angle_gamma ?")
           .text(),
       refused + "Atom sites mean nothing without their unit cell, and _cell_length_b, "
                 "_cell_angle_gamma are missing or unknown."},
      {"Cartesian coordinates without a cell",
       Derived(cifData / "derived" / "p21c_2008520_cartesian.cif")
           .without("_cell_length_")
           .without("_cell_angle_")
           .text(),
       refused + "Atom sites mean nothing without their unit cell, and _cell_length_a, "
                 "_cell_length_b, _cell_length_c, _cell_angle_alpha, _cell_angle_beta, "
                 "_cell_angle_gamma are missing or unknown."},
      {"Cartesian coordinates in a cell of a straight angle",
       Derived(cifData / "derived" / "p21c_2008520_cartesian.cif")
           .replaced("_cell_angle_beta", "_cell_angle_beta 180")
           .text(),
       refused + "The unit cell has no volume to turn the Cartesian coordinates "
                 "(_atom_site_Cartn_x, _y, _z) into fractional ones."},
      {"no fractional coordinates",
       Derived(p21c).renamed("_atom_site_fract_", "_atom_site_frac_").text(),
       refused + "The atom sites give no fractional coordinates (_atom_site_fract_x, "
                 "_atom_site_fract_y, _atom_site_fract_z missing) and no Cartesian ones "
                 "(_atom_site_Cartn_x, _y, _z)."},
      {"one fractional coordinate misnamed",
       Derived(p21c).renamed("_atom_site_fract_z", "_atom_site_frac_z").text(),
       refused + "The atom sites give no fractional coordinates (_atom_site_fract_z missing) and "
                 "no Cartesian ones (_atom_site_Cartn_x, _y, _z)."},
      {"no atom loop", Derived(p21c).withoutLoop("_atom_site_label").text(),
       refused + "The file holds a unit cell but no atom sites (_atom_site_label, "
                 "_atom_site_fract_x, ...)."},
      {"no labels", Derived(p21c).renamed("_atom_site_label", "_atom_site_name").text(),
       refused + "The atom sites have no labels (_atom_site_label)."},
      {"no known coordinates",
       Derived(p21c)
           .withoutLoop("_atom_site_label")
           .withoutLoop("_atom_site_aniso_label")
           .added("_cell_length_c",
                  "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                  "_atom_site_fract_z\nC1 ? 0 0\nO1 0 0 .")
           .text(),
       refused + "No atom site has known coordinates (C1, O1)."},
  });
}

std::int64_t atomNamed(const std::string& name) {
  for (std::int64_t n = 1; n <= M::natom; ++n)
    if (M::chem(n) == name) return n;
  return 0;
}

std::vector<std::string> atomNames() {
  std::vector<std::string> out;
  for (std::int64_t n = 1; n <= M::natom; ++n) out.push_back(M::chem(n));
  return out;
}

TEST_F(CifImport, WhatTheImportLeavesOutIsSaidOnceAfterTheImport) {
  struct Case {
    const char* name;
    std::string text;
    std::int64_t atoms;
    std::size_t thermalRows;
    std::string message;
  };
  const Case cases[] = {
      // The second O2 repeats the label of a site left out: it is no atom O2 of its own.
      {"a site of unknown place and a site of its label",
       Derived(p21c)
           .replaced("O2 .00781(9)", "O2 ? .7617(2) .41920(7) .0246(5) Uani ? ? O")
           .added("O2 ? .7617(2)", "O2 .5 .5 .5 .02 Uiso ? ? O")
           .text(),
       29, 17,
       "Left out, as their coordinates are unknown: O2.\r"
       "Left out, as their labels repeat an earlier atom site's: O2."},
      {"unknown coordinates",
       Derived(p21c)
           .replaced("O2 .00781(9)", "O2 ? .7617(2) .41920(7) .0246(5) Uani ? ? O")
           .replaced("H4 ", "H4 .3470(10) .569(3) . .020(4) Uiso ? ? H")
           .text(),
       28, 17,  // O2's anisotropic row goes with its atom
       "Left out, as their coordinates are unknown: O2, H4."},
      {"a repeated label and an anisotropic row of no atom",
       Derived(p21c)
           .added("H63' ", "c3 .5 .5 .5 .02 Uiso ? ? C")
           .replaced("C7 .0141(6)", "C9 .0141(6) .0174(5) .0152(5) -.0001(5) .0019(4) -.0008(4) C")
           .added("C6' .0273(7)", "O1 .01 .01 .01 0 0 0 O")
           .text(),
       30, 17,
       "Left out, as their labels repeat an earlier atom site's: c3.\r"
       "Anisotropic values left out, as their labels name no atom site, or one given its values "
       "already: O1, C9."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M::reset();
    qui.messages.clear();
    qui.atomsAtMessage.clear();
    ASSERT_TRUE(importText(c.text));
    EXPECT_EQ(qui.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(qui.atomsAtMessage, std::vector<std::int64_t>{c.atoms});  // after the import
    EXPECT_EQ(M::natom, c.atoms);
    EXPECT_EQ(fieldLines(M::thermal).size(), c.thermalRows);
    // Reading the fields again says nothing more.
    M::interpret(f);
    EXPECT_EQ(qui.messages.size(), 1u);
  }
  // The first C3 keeps its place, and O1 its own values.
  const std::vector<std::string> names = atomNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "C3"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "c3"), 0);
  EXPECT_FLOAT_EQ(M::pp(1, atomNamed("C3")), 0.1309f);
  EXPECT_FLOAT_EQ(M::tp(1, atomNamed("O1")), 0.0207f);
  EXPECT_EQ(M::tp(7, atomNamed("C7")), 6.0f);
}

TEST_F(CifImport, SitesBeyondTheProgramsCapacityAreLeftOutWithOneMessage) {
  struct Case {
    int sites;
    const char* leftOut;  // none: the structure fits, and nothing is said
  };
  for (const Case& c : {Case{400, nullptr}, Case{401, "1 atom site"}, Case{480, "80 atom sites"}}) {
    SCOPED_TRACE(c.sites);
    std::string extra;
    for (int k = 31; k <= c.sites; ++k)
      extra += "Q" + std::to_string(k) + " .1 .2 .3 .02 Uiso ? ? C\n";
    extra.pop_back();
    M::reset();
    ASSERT_TRUE(M::openText(dataFile("files_c2c_2204100.zrv"), "before.zrv"));
    qui.messages.clear();
    qui.atomsAtMessage.clear();
    ASSERT_TRUE(importText(Derived(p21c).added("H63' ", extra).text()));
    std::vector<std::string> said;
    if (c.leftOut)
      said = {std::string(M::msgTooManyAtoms) + "\rLeft out: " + c.leftOut +
              " beyond the first 400."};
    EXPECT_EQ(qui.messages, said);
    EXPECT_EQ(qui.atomsAtMessage, std::vector<std::int64_t>(said.size(), 400));
    EXPECT_EQ(M::natom, 400);
    EXPECT_EQ(M::chem(400), "Q400");
    EXPECT_EQ(fieldLines(f.atoms).size(), 400u);
    EXPECT_EQ(fieldLines(M::thermal).size(), 18u);
    M::interpret(f);
    EXPECT_EQ(qui.messages.size(), said.size());
  }
}

/// A structure in a cubic P1 cell of 10 Å: the cell and its one operator, then `loops`.
std::string inCube(const std::string& loops) {
  return "data_cube\n_cell_length_a 10\n_cell_length_b 10\n_cell_length_c 10\n"
         "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
         "loop_\n_space_group_symop_operation_xyz\nx,y,z\n" +
         loops;
}

const std::string siteLoop =
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
    "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n";

/// The head of an anisotropic loop: the label, then the `kind` (U, B or beta) of each term.
std::string anisoHead(const std::string& kind, const std::vector<std::string>& terms = {
                                                   "11", "22", "33", "12", "13", "23"}) {
  std::string text = "loop_\n_atom_site_aniso_label\n";
  for (const std::string& term : terms) text += "_atom_site_aniso_" + kind + "_" + term + "\n";
  return text;
}

// A value that should be a number and is not, as a typing error or a row one value short gives,
// refuses the file: its leading digits (1/4 as 1, 0.3x as 0.3) are no value to draw.
TEST_F(CifImport, NonNumbersRefuseTheStructure) {
  const std::string cube = inCube(siteLoop + "C1 C 0.1 0.1 0.1 0.02\nC2 C 0.2 0.1 0.1 0.02\n");
  auto with = [&cube](const std::string& from, const std::string& to) {
    std::string text = cube;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string cartesian =
      "loop_\n_atom_site_label\n_atom_site_Cartn_x\n_atom_site_Cartn_y\n_atom_site_Cartn_z\n";
  expectEachRefused({
      {"a fraction for a cell length", with("_cell_length_a 10", "_cell_length_a 1/4"),
       refused + "_cell_length_a is not a number: 1/4"},
      {"letters after a cell length", with("_cell_length_b 10", "_cell_length_b 10abc"),
       refused + "_cell_length_b is not a number: 10abc"},
      {"a comma for a decimal point", with("_cell_angle_beta 90", "_cell_angle_beta 90,5"),
       refused + "_cell_angle_beta is not a number: 90,5"},
      {"letters after a coordinate", with("C2 C 0.2", "C2 C 0.2x"),
       refused + "_atom_site_fract_x of C2 is not a number: 0.2x"},
      // C1 one value short: C1 took C2's label as its U, an atom C sat at 0.10, 0.10, 0.02 and
      // C2 was lost.
      {"a row one value short",
       inCube(siteLoop +
              "C1 C 0.10 0.10 0.10\nC2 C 0.25 0.10 0.10 0.02 0.02\nC3 C 0.3x 0.1 0.1 0.02\n"),
       refused + "_atom_site_U_iso_or_equiv of C1 is not a number: C2"},
      {"a fraction of no value",
       Derived(cifData / "hex_P-3m1_2013551_MgI2.cif")
           .replaced("I 0.3333 0.6667", "I 1/3 2/3 1/0 0.0120(3) Uani d S 1 . . I")
           .text(),
       refused + "_atom_site_fract_z of I is not a number: 1/0"},
      {"an exponent without digits", with("0.1 0.1 0.02\nC2", "0.1 0.1 2e\nC2"),
       refused + "_atom_site_U_iso_or_equiv of C1 is not a number: 2e"},
      {"a quoted value of two numbers", with("C2 C 0.2 0.1 0.1", "C2 C 0.2 '0.1 0.3' 0.1"),
       refused + "_atom_site_fract_y of C2 is not a number: 0.1 0.3"},
      {"a B_iso of letters",
       inCube("loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
              "_atom_site_fract_z\n_atom_site_B_iso_or_equiv\nC1 0.1 0.1 0.1 high\n"),
       refused + "_atom_site_B_iso_or_equiv of C1 is not a number: high"},
      {"a Cartesian coordinate", inCube(cartesian + "C1 1.0 1.0 1.0.5\n"),
       refused + "_atom_site_Cartn_z of C1 is not a number: 1.0.5"},
      {"an anisotropic value",
       cube + anisoHead("U") + "C1 0.02 0.02 0.02 0 0 0\nC2 0.02 x 0.02 0 0 0\n",
       refused + "_atom_site_aniso_U_22 of C2 is not a number: x"},
      {"a beta value",
       cube + anisoHead("beta", {"11", "22", "33", "12"}) + "C1 0.001 0.001 0.001 -\n",
       refused + "_atom_site_aniso_beta_12 of C1 is not a number: -"},
  });
}

TEST_F(CifImport, NumbersWithTheirUncertaintiesReadAsTheirNumbers) {
  ASSERT_TRUE(importText(inCube(siteLoop + "C1 C 0.110(l0) +.25 -1/4 1.5E-2(3)\n"
                                           "C2 C '0.5' 0.5(1 0.5e+0 ?\n"
                                           "C3 C 0.75 0.75 0.75 .\n")));
  EXPECT_TRUE(qui.messages.empty());
  ASSERT_EQ(M::natom, 3);
  EXPECT_FLOAT_EQ(M::pp(1, 1), 0.11f);
  EXPECT_FLOAT_EQ(M::pp(2, 1), 0.25f);
  EXPECT_FLOAT_EQ(M::pp(3, 1), -0.25f);
  EXPECT_FLOAT_EQ(M::tp(1, 1), 0.015f);
  for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(M::pp(j, 2), 0.5f) << j;
  // An unknown U, ? or ., leaves the atom without an isotropic value, as before.
  EXPECT_EQ(fieldLines(f.atoms)[1], "C2 C 0.5 0.5(1 0.5e+0 ? . . .");
  EXPECT_EQ(fieldLines(f.atoms)[2], "C3 C 0.75 0.75 0.75 ? . . .");
  EXPECT_EQ(M::tp(1, 2), 0.0f);
  EXPECT_EQ(M::tp(1, 3), 0.0f);
}

// Of several structures, one that cannot be imported is passed over as before, whatever the
// reason: the others are offered.
TEST_F(CifImport, AStructureWithANonNumberIsPassedOverBesideOthers) {
  std::string bad = block("bad");
  bad.replace(bad.find("O1 O 0.4"), 8, "O1 O 0.4a");
  ASSERT_TRUE(importText(bad + block("good", "_chemical_formula_sum 'good'\n")));
  EXPECT_TRUE(qui.messages.empty());
  EXPECT_TRUE(qui.asked.empty());
  EXPECT_EQ(f.title, "good");
  EXPECT_EQ(M::natom, 2);
}

// A dummy site marks a point that is no atom, often at -1, -1, -1: drawn as an atom it was chosen
// by Quick Start and bonded, 1.386 Å from C1.
TEST_F(CifImport, DummySitesAreLeftOutAndSaid) {
  const std::string sites =
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
      "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_adp_type\n_atom_site_calc_flag\n"
      "C1 C 0.08 0.08 0.08 0.02 Uani d\nX1 . -1 -1 -1 ? . dum\nC2 C 0.2 0.08 0.08 0.02 Uiso d\n"
      "Cg2 . ? ? ? ? . DUM\n" +
      anisoHead("U") + "C1 0.01 0.02 0.03 0 0 0\nX1 0.01 0.01 0.01 0 0 0\n";
  ASSERT_TRUE(importText(inCube(sites)));
  EXPECT_EQ(
      qui.messages,
      std::vector<std::string>{
          "Left out, as they are dummy sites (_atom_site_calc_flag dum), not atoms: X1, Cg2."});
  EXPECT_EQ(atomNames(), (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(f.list2.size(), 2u);
  EXPECT_EQ(M::thermal, "C1 0.01 0.02 0.03 0 0 0 8\r");  // X1's row goes with its site
  EXPECT_EQ(M::tp(7, 1), 8.0f);
  // A file of dummy sites alone holds no structure.
  expectEachRefused({{"dummy sites only",
                      inCube("loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                             "_atom_site_fract_z\n_atom_site_calc_flag\nX1 -1 -1 -1 dum\n"
                             "C1 ? 0 0 d\n"),
                      refused + "No atom site is an atom with known coordinates (C1, X1)."}});
}

// An anisotropic loop without some of its columns: the cross terms it lacks read as 0, and an
// atom without all three diagonal terms keeps its isotropic value instead of an ellipsoid of
// no size (U_22 read as 0 gave radii of -0.129 on every axis); the notes say which.
TEST_F(CifImport, AnisotropicLoopsLackingTermsSaySo) {
  const std::string sites = siteLoop + "C1 C 0.1 0.1 0.1 0.02\nC2 C 0.2 0.1 0.1 0.02\n";
  const double iso = std::sqrt(0.02);
  const char* const noDiagonal =
      "Anisotropic values left out, as U_11, U_22 or U_33 is missing or unknown; these atoms keep "
      "their isotropic values: ";
  struct Case {
    const char* name;
    std::string aniso;
    std::string message;
    std::string thermal;
    std::array<double, 2> smallest;  // the smallest radius of C1 and of C2
  };
  const Case cases[] = {
      {"11, 33 and 12 only",
       anisoHead("U", {"11", "33", "12"}) + "C1 0.01 0.04 0.001\nC2 0.01 0.04 0.001\n",
       noDiagonal + std::string("C1, C2."),
       "",
       {iso, iso}},
      {"no 13 and 23",
       anisoHead("U", {"11", "22", "33", "12"}) + "C1 0.01 0.04 0.09 0\nC2 0.04 0.04 0.04 0\n",
       "Anisotropic values read as 0, as the file does not give them: _atom_site_aniso_U_13, "
       "_atom_site_aniso_U_23.",
       "C1 0.01 0.04 0.09 0 0 0 8\rC2 0.04 0.04 0.04 0 0 0 8\r",
       {0.1, 0.2}},
      {"a diagonal term and a cross term unknown",
       anisoHead("U") + "C1 0.01 ? 0.09 0 0 0\nC2 0.04 0.04 0.04 0 . 0\n",
       "Anisotropic cross terms read as 0, as they are unknown: C2.\r" + std::string(noDiagonal) +
           "C1.",
       "C2 0.04 0.04 0.04 0 0 0 8\r",
       {iso, 0.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M::reset();
    qui.messages.clear();
    ASSERT_TRUE(importText(inCube(sites + c.aniso)));
    EXPECT_EQ(qui.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(M::thermal, c.thermal);
    ASSERT_EQ(M::natom, 2);
    for (std::int64_t n = 1; n <= 2; ++n) {
      EXPECT_NEAR(M::ev(1, n), c.smallest[std::size_t(n - 1)], 1e-5) << n;
      for (int k = 2; k <= 3; ++k) EXPECT_GE(M::ev(k, n), M::ev(1, n));
    }
  }
  EXPECT_EQ(M::tp(7, 1), 6.0f);  // C1 of the last: its isotropic value
  EXPECT_FLOAT_EQ(M::tp(1, 1), 0.02f);
}

// An R group named only by its H-M symbol: the cell tells hexagonal axes (a = b, gamma 120), with
// the translations of their centring, from rhombohedral ones.
TEST_F(CifImport, AnRGroupSymbolGivesTheElementsOfItsCellsAxes) {
  struct Case {
    const char* name;
    const char* cell;
    std::int64_t elements;
  };
  const Case cases[] = {
      {"hexagonal axes",
       "_cell_length_a 4.3\n_cell_length_b 4.3\n_cell_length_c 30\n_cell_angle_alpha 90\n"
       "_cell_angle_beta 90\n_cell_angle_gamma 120\n",
       36},
      {"rhombohedral axes",
       "_cell_length_a 10.4\n_cell_length_b 10.4\n_cell_length_c 10.4\n_cell_angle_alpha 24\n"
       "_cell_angle_beta 24\n_cell_angle_gamma 24\n",
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M::reset();
    qui.messages.clear();
    ASSERT_TRUE(importText(std::string("data_r\n_symmetry_space_group_name_H-M 'R -3 m'\n") +
                           c.cell + siteLoop + "Bi1 Bi 0 0 0.4 0.01\n"));
    EXPECT_TRUE(qui.messages.empty());
    EXPECT_EQ(M::nsym, c.elements);
    const std::vector<std::string> ops = fieldLines(f.symmetry);
    EXPECT_EQ(ops.size(), std::size_t(c.elements));
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "x+2/3, y+1/3, z+1/3"), c.elements == 36 ? 1 : 0);
  }
}

// B_ij of a few tenths of Å² (a cold, stiff structure) are B: only a loop whose diagonals all lie
// below 0.1 carries beta values under the B tags.
TEST_F(CifImport, BTagsReadAsBetaOnlyWhenEveryDiagonalIsBelowATenth) {
  struct Case {
    const char* diagonals;
    float type;
    double smallest;  // the smallest radius, Å
  };
  const double eightPi2 = 8 * M_PI * M_PI, twoPi2 = 2 * M_PI * M_PI;
  const Case cases[] = {
      {"0.5 0.6 0.8", 4, std::sqrt(0.5 / eightPi2)},
      {"0.1 0.2 0.3", 4, std::sqrt(0.1 / eightPi2)},
      {"0.05 0.06 0.099", 0, std::sqrt(0.05 * 100 / twoPi2)},  // beta_11 = 2 pi^2 a*^2 U_11
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagonals);
    M::reset();
    qui.messages.clear();
    ASSERT_TRUE(importText(inCube(siteLoop + "C1 C 0.1 0.1 0.1 0.02\n" + anisoHead("B") + "C1 " +
                                  c.diagonals + " 0 0 0\n")));
    EXPECT_TRUE(qui.messages.empty());
    ASSERT_EQ(M::natom, 1);
    EXPECT_EQ(M::tp(7, 1), c.type);
    EXPECT_NEAR(M::ev(1, 1), c.smallest, 1e-5);
  }
}

// ---- afterwards ----

// Without the Thermal Parameters window ever opening, the imported atoms are ready to draw with
// the file's anisotropic values, also after the fields are read again (as closing the Parameters
// window does), and hydrogen atoms keep their isotropic values.
TEST_F(CifImport, ImportedAnisotropicValuesAreReadyToDraw) {
  ASSERT_TRUE(import(cifData / "c2c_2204100.cif"));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "after the import" : "after reading the fields again");
    const std::int64_t cl1 = atomNamed("Cl1"), h1 = atomNamed("H1A");
    ASSERT_GT(cl1, 0);
    ASSERT_GT(h1, 0);
    const float u[7] = {0.1061f, 0.1183f, 0.0525f, 0.0094f, -0.0004f, -0.0300f, 8};
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(M::tp(j, cl1), u[j - 1]) << j;
    double meanSquare = 0;  // the file's U_eq of Cl1: 0.0928(6)
    for (int k = 1; k <= 3; ++k) meanSquare += double(M::ev(k, cl1)) * M::ev(k, cl1) / 3;
    EXPECT_NEAR(meanSquare, 0.0928, 0.0002);
    EXPECT_GT(M::ev(3, cl1) - M::ev(1, cl1), 0.05f);  // an ellipsoid, not a sphere
    EXPECT_EQ(M::tp(7, h1), 6.0f);
    EXPECT_EQ(M::aniso, "11 22 33 12 13 23 ");
    EXPECT_TRUE(qui.messages.empty());
    // The interpreted list says so, as the Parameters window shows it when it next opens.
    ASSERT_EQ(f.list2.size(), std::size_t(M::natom));
    EXPECT_EQ(f.list2[std::size_t(cl1 - 1)], "  1)    Cl1  0.18455  0.36564  0.01082   aniso ");
    EXPECT_TRUE(f.list2[std::size_t(h1 - 1)].ends_with("  0.0630 calc"))
        << f.list2[std::size_t(h1 - 1)];
    M::translate = 0;
    M::interpret(f);
  }
}

TEST_F(CifImport, SaveProposesTheCifsNameAndLoadsBackTheSameStructure) {
  ASSERT_TRUE(import(cifData / "p21c_2008520_organic_Hiso.cif"));
  const fs::path saved = dir / "saved.zrv";
  qui.saveAnswers = {saved.string()};
  M::save();
  EXPECT_EQ(qui.proposals, std::vector<std::string>{"p21c_2008520_organic_Hiso.zrv"});

  const std::string header = M::header;
  const std::int64_t natom = M::natom, nsym = M::nsym;
  std::vector<float> values;
  for (std::int64_t n = 1; n <= natom; ++n) {
    for (int j = 1; j <= 3; ++j) values.push_back(M::pp(j, n));
    for (int j = 1; j <= 7; ++j) values.push_back(M::tp(j, n));
  }
  M::reset();
  M::open(saved.string());
  EXPECT_TRUE(qui.messages.empty());
  EXPECT_EQ(M::header, header);
  EXPECT_EQ(M::nsym, nsym);
  ASSERT_EQ(M::natom, natom);
  std::size_t k = 0;
  for (std::int64_t n = 1; n <= natom; ++n) {
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(M::pp(j, n), values[k++], 5e-6) << M::chem(n);
    for (int j = 1; j <= 7; ++j) EXPECT_NEAR(M::tp(j, n), values[k++], 5e-6) << M::chem(n);
  }
  // The U_ij of the file came through the file saved after the import.
  const std::int64_t o1 = atomNamed("O1");
  ASSERT_GT(o1, 0);
  const float u[7] = {0.0207f, 0.0170f, 0.0176f, 0.0053f, 0.0065f, 0.0027f, 8};
  for (int j = 1; j <= 7; ++j) EXPECT_NEAR(M::tp(j, o1), u[j - 1], 5e-6) << j;
  EXPECT_EQ(M::aniso, "11 22 33 12 13 23 ");
}

/// A real file with one text replaced (the first occurrence, which must be there).
std::string changed(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = readText(file);
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

double meanRadius(std::int64_t n) { return (double(M::ev(1, n)) + M::ev(2, n) + M::ev(3, n)) / 3; }

// Isotropic displacements above 0.2 Å² (solvent, disordered groups, CF3 fluorines) are drawn at
// their size, and keep it through Save and Load.
TEST_F(CifImport, LargeIsotropicDisplacementsKeepTheirSize) {
  const fs::path file = cifData / "p21c_2008520_organic_Hiso.cif";
  const std::string h4 = "H4 .3470(10) .569(3) .3260(10) .020(4) Uiso";
  struct Case {
    std::string text;
    double radius;
  };
  const double eightPi2 = 8 * M_PI * M_PI;
  const std::string bTags = changed(file, "_atom_site_U_iso_or_equiv", "_atom_site_B_iso_or_equiv");
  auto withB = [&](const char* b) {
    std::string t = bTags;
    t.replace(t.find(h4), h4.size(), std::string("H4 .3470(10) .569(3) .3260(10) ") + b + " Uiso");
    return t;
  };
  const std::vector<Case> cases = {
      {changed(file, h4, "H4 .3470(10) .569(3) .3260(10) .35(4) Uiso"), std::sqrt(0.35)},
      {changed(file, h4, "H4 .3470(10) .569(3) .3260(10) 0.55 Uiso"), std::sqrt(0.55)},
      {changed(file, h4, "H4 .3470(10) .569(3) .3260(10) 0.2 Uiso"), std::sqrt(0.2)},
      {changed(file, h4, "H4 .3470(10) .569(3) .3260(10) 0.19 Uiso"), std::sqrt(0.19)},
      {withB("40"), std::sqrt(40 / eightPi2)},
      {withB("16.5(3)"), std::sqrt(16.5 / eightPi2)},
      {withB("1.6"), std::sqrt(1.6 / eightPi2)},
  };
  for (const Case& c : cases) {
    M::reset();
    f = ParamFields();
    ASSERT_TRUE(importText(c.text));
    const std::int64_t n = atomNamed("H4");
    ASSERT_GT(n, 0);
    EXPECT_NEAR(M::ev(1, n), c.radius, 2e-4);
    EXPECT_NEAR(meanRadius(n), c.radius, 2e-4);
    // The fields read again, as closing the Parameters window does, and written back first.
    M::translate = 1;
    M::interpret(f);
    M::translate = 0;
    M::interpret(f);
    EXPECT_NEAR(M::ev(1, n), c.radius, 2e-4);
    ASSERT_TRUE(M::openText(M::structureText(), "saved.zrv"));
    EXPECT_NEAR(M::ev(1, atomNamed("H4")), c.radius, 2e-4) << "after Save and Load";
    EXPECT_TRUE(qui.messages.empty());
  }
}

/// Every atom's seven thermal values, by name.
std::map<std::string, std::vector<float>> thermalByName() {
  std::map<std::string, std::vector<float>> out;
  for (std::int64_t n = 1; n <= M::natom; ++n) {
    std::vector<float> v;
    for (int j = 1; j <= 7; ++j) v.push_back(M::tp(j, n));
    out[M::chem(n)] = v;
  }
  return out;
}

// Deleting, swapping, renaming or adding atom lines after an import never moves a tensor to
// another atom: in the atom-site rows as imported and in the lines the window writes back.
TEST_F(CifImport, ThermalValuesStayWithTheirAtomsWhateverHappensToTheLines) {
  struct Edit {
    const char* what;
    std::function<void(std::vector<std::string>&)> apply;
  };
  const std::vector<Edit> edits = {
      {"first line deleted", [](std::vector<std::string>& l) { l.erase(l.begin()); }},
      {"lines swapped", [](std::vector<std::string>& l) { std::swap(l[1], l[2]); }},
      {"first line last",
       [](std::vector<std::string>& l) { std::rotate(l.begin(), l.begin() + 1, l.end()); }},
      {"line added",
       [](std::vector<std::string>& l) { l.insert(l.begin(), "Xx9, 0.1, 0.2, 0.3"); }},
      {"line renamed", [](std::vector<std::string>& l) { l[0] = "Q" + l[0]; }},
  };
  for (const bool written : {false, true}) {
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.what) + (written ? ", lines written back" : ", atom-site rows"));
      M::reset();
      f = ParamFields();
      ASSERT_TRUE(import(cifData / "c2c_2204100.cif"));
      if (written) {
        M::translate = 1;
        M::interpret(f);
      }
      const auto before = thermalByName();
      std::vector<std::string> lines = fieldLines(f.atoms);
      e.apply(lines);
      f.atoms.clear();
      for (const std::string& l : lines) f.atoms += l + "\r";
      qui.messages.clear();
      M::translate = 0;
      ASSERT_TRUE(M::interpret(f));
      const auto after = thermalByName();
      int kept = 0;
      for (const auto& [name, values] : after) {
        const auto old = before.find(name);
        if (old == before.end()) {
          // A new name is a typed atom: what its own line gives, nothing of another atom.
          for (int j = 2; j <= 6; ++j) EXPECT_EQ(values[std::size_t(j - 1)], 0.0f) << name;
          continue;
        }
        EXPECT_EQ(values, old->second) << name;
        ++kept;
      }
      EXPECT_GE(kept, 65);
      EXPECT_TRUE(qui.messages.empty());
    }
  }
}

// A CIF with an impossible number is refused with one message naming it; the structure, the
// fields and the imported rows the user had stay.
TEST_F(CifImport, ImpossibleNumbersAreRefusedAndTheStructureStays) {
  const fs::path file = cifData / "p21c_2008520_organic_Hiso.cif";
  const std::string o1 = "O1 .04768(8) .80760(10) .27999(6) .0184(4) Uani";
  const std::string o1Aniso = "O1 .0207(5) .0170(4)";
  struct Case {
    std::string text;
    const char* named;
  };
  const std::vector<Case> cases = {
      {changed(file, "_cell_length_a", "_cell_length_a 1e30\n_cell_length_a_was"), "a (1e+30)"},
      {changed(file, "_cell_length_b", "_cell_length_b 1e39\n_cell_length_b_was"), "b (1e39)"},
      {changed(file, "_cell_length_c", "_cell_length_c 0\n_cell_length_c_was"), "c (0)"},
      {changed(file, "_cell_length_c", "_cell_length_c -7.1\n_cell_length_c_was"), "c (-7.1)"},
      {changed(file, "_cell_angle_beta", "_cell_angle_beta 200\n_cell_angle_beta_was"),
       "beta (200)"},
      {changed(file, o1, "O1 .04768(8) 1e39 .27999(6) .0184(4) Uani"), "y coordinate of atom O1"},
      {changed(file, "H4 .3470(10) .569(3) .3260(10) .020(4)",
               "H4 .3470(10) .569(3) .3260(10) 1e40"),
       "thermal value 1 of atom H4"},
      {changed(file, o1Aniso, "O1 1e39 .0170(4)"), "atom O1"},
  };
  ASSERT_TRUE(import(cifData / "c2c_2204100.cif"));
  const std::string before = loadedModel();
  const std::string thermal = M::thermal;
  const ParamFields fields = f;
  for (const Case& c : cases) {
    qui.messages.clear();
    EXPECT_FALSE(importText(c.text, "impossible.cif")) << c.named;
    ASSERT_EQ(qui.messages.size(), 1u) << c.named;
    EXPECT_NE(qui.messages[0].find(c.named), std::string::npos) << qui.messages[0];
    EXPECT_EQ(loadedModel(), before) << c.named;
    EXPECT_EQ(M::thermal, thermal);
    EXPECT_EQ(M::filename, "c2c_2204100.cif");
    EXPECT_EQ(f.atoms, fields.atoms);
    EXPECT_EQ(f.cell, fields.cell);
  }
}

// A file without anisotropic rows is saved with a valid coefficient order and loads back without
// a word; the drawing origin of an import is its own atoms' centre, not the previous structure's.
TEST_F(CifImport, AnImportHasItsOwnOrderAndOrigin) {
  ASSERT_TRUE(M::openText(dataFile("files_fixture.zrv"), "fixture.zrv"));
  ASSERT_TRUE(importText(block("plain")));
  EXPECT_EQ(M::aniso, "11 22 33 12 13 23 ");
  EXPECT_FLOAT_EQ(M::orgn(1), 0.25f);  // C1 at 0.1 0.2 0.3, O1 at 0.4 0.5 0.6
  EXPECT_FLOAT_EQ(M::orgn(2), 0.35f);
  EXPECT_FLOAT_EQ(M::orgn(3), 0.45f);
  // Reading the fields again, or moving the origin, is the user's: the origin stays.
  M::orgn(1) = 0.7f;
  M::translate = 0;
  M::interpret(f);
  EXPECT_FLOAT_EQ(M::orgn(1), 0.7f);
  qui.messages.clear();
  ASSERT_TRUE(M::openText(M::structureText(), "saved.zrv"));
  EXPECT_TRUE(qui.messages.empty());
  EXPECT_FLOAT_EQ(M::orgn(1), 0.7f);
}

}  // namespace
