/*
 * Provides the shared helpers for the fuzz targets, which work on the model's global state.
 * startFromFixture resets that state to one known structure. snapshot and firstDifference then
 * show whether a refused input changed any of it. checkCounts and checkSaveAndLoad test an
 * accepted input against the capacities and a save-then-load round trip. fieldsText and fieldParts
 * write and read the form-feed-separated field form that seeds and the Interpret target share.
 * Every failed check goes through fail, which aborts.
 */
#include "fuzz/support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "files/structurefile.h"
#include "model/designator.h"
#include "model/module1.h"

namespace kelvaro::fuzz {

namespace {

// The static_assert keeps types whose bytes hold pointers, such as std::string, out of this
// overload; they use the overloads below.
template <typename T>
std::string bytesOf(const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length prefix keeps joined texts distinct: "ab" then "c" gives "2:ab1:c", while "a" then
// "bc" gives "1:a2:bc".
std::string bytesOf(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

template <std::size_t N>
std::string bytesOf(const Arr1<std::string, N>& texts) {
  std::string out;
  // Walks every index from 0 through texts.upper and joins the length-prefixed texts.
  for (std::int64_t i = 0; i <= texts.upper; ++i) out += bytesOf(texts(i));
  return out;
}

}  // namespace

// Records each global by name in a fixed order, so that two snapshots line up entry by entry.
Snapshot snapshot() {
  Snapshot s;
#define KELVARO_KEEP(name) s.emplace_back(#name, bytesOf(Module1::name))
  KELVARO_KEEP(natom);
  KELVARO_KEEP(chem);
  KELVARO_KEEP(pp);
  KELVARO_KEEP(tp);
  KELVARO_KEEP(kind);
  KELVARO_KEEP(other);
  KELVARO_KEEP(aniso);
  KELVARO_KEEP(thermal);
  KELVARO_KEEP(ev);
  KELVARO_KEEP(pa);
  KELVARO_KEEP(header);
  KELVARO_KEEP(sgroup);
  KELVARO_KEEP(filename);
  KELVARO_KEEP(nsym);
  KELVARO_KEEP(fs);
  KELVARO_KEEP(ts);
  KELVARO_KEEP(a);
  KELVARO_KEEP(aa);
  KELVARO_KEEP(bb);
  KELVARO_KEEP(refv);
  KELVARO_KEEP(wrkv);
  KELVARO_KEEP(aarev);
  KELVARO_KEEP(aawrk);
  KELVARO_KEEP(orgn);
  KELVARO_KEEP(latom);
  KELVARO_KEEP(atomsid);
  KELVARO_KEEP(atoms);
  KELVARO_KEEP(catom);
  KELVARO_KEEP(catomid);
  KELVARO_KEEP(nc);
  KELVARO_KEEP(c);
  KELVARO_KEEP(nbonds);
  KELVARO_KEEP(bonds);
  KELVARO_KEEP(bonderrorflag);
  KELVARO_KEEP(scal2);
  KELVARO_KEEP(scal0);
  KELVARO_KEEP(scal4);
  KELVARO_KEEP(pf);
  KELVARO_KEEP(scal3);
  KELVARO_KEEP(stereorotation);
  KELVARO_KEEP(scal1);
  KELVARO_KEEP(autoscale);
  KELVARO_KEEP(view);
  KELVARO_KEEP(stereo);
  KELVARO_KEEP(istereo);
  KELVARO_KEEP(iw);
  KELVARO_KEEP(kolor);
  KELVARO_KEEP(quest);
  KELVARO_KEEP(ar);
  KELVARO_KEEP(ar5);
  KELVARO_KEEP(translate);
  KELVARO_KEEP(PrinterSettings);
#undef KELVARO_KEEP
  return s;
}

// Pairs entries by position, which works because both snapshots come from snapshot(). Returns an
// empty string when nothing changed.
std::string firstDifference(const Snapshot& before, const Snapshot& after) {
  for (std::size_t k = 0; k < before.size() && k < after.size(); ++k)
    if (before[k].second != after[k].second) return before[k].first;
  return {};
}

// Compares the fields in a fixed order and names the first one that differs. An empty result means
// the fields are equal.
std::string firstDifference(const Module1::ParamFields& before, const Module1::ParamFields& after) {
  if (before.title != after.title) return "title";
  if (before.sgroup != after.sgroup) return "sgroup";
  if (before.cell != after.cell) return "cell";
  if (before.symmetry != after.symmetry) return "symmetry";
  if (before.centering != after.centering) return "centering";
  if (before.atoms != after.atoms) return "atoms";
  if (before.list1 != after.list1) return "list1";
  if (before.list2 != after.list2) return "list2";
  return {};
}

std::string testData(const std::string& name) {
  std::ifstream in(std::string(KELVARO_TEST_DATA) + "/" + name, std::ios::binary);
  // A missing file reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void startFromFixture() {
  // The fixture is read once per process. The reset before openText makes every input start from
  // the same structure, whatever the previous input left behind.
  static const std::string fixture = testData("files_fixture.zrv");
  Module1::reset();
  if (!Module1::openText(fixture, "start.zrv")) fail("the starting structure was refused");
}

void fail(const std::string& what) {
  std::fprintf(stderr, "kelvaro fuzz: ");
  std::fwrite(what.data(), 1, what.size(), stderr);  // all of it, also past a zero byte
  std::fprintf(stderr, "\n");
  // Aborting lets the fuzzer count the input as a crash and keep it.
  std::abort();
}

void checkCounts() {
  using namespace Module1;
  if (natom < 0 || natom > maxAtoms) fail("natom " + std::to_string(natom));
  if (nsym < 0 || nsym > maxUsableSym) fail("nsym " + std::to_string(nsym));
  if (latom < 0 || latom > maxSelected) fail("latom " + std::to_string(latom));
  if (nc < 0 || nc > maxBondInstr) fail("nc " + std::to_string(nc));
  if (nbonds < 0 || nbonds > maxBonds) fail("nbonds " + std::to_string(nbonds));
  // Selected atoms are numbered from 1. Each one must map through atomsid and atomlist to an atom
  // from 1 to natom.
  for (std::int64_t k = 1; k <= latom; ++k) {
    const std::int64_t atom = atomlist(atomsid(k));
    if (atom < 1 || atom > natom)
      fail("selected atom " + std::to_string(k) + " names atom " + std::to_string(atom));
  }
}

void checkSaveAndLoad() {
  using namespace Module1;
  static const char* const names[] = {"atoms", "symmetry elements", "selected atoms",
                                      "bond instructions"};
  // Load drops a selected atom whose code names no atom or element of the file; Interpret keeps
  // one whose symmetry element has gone, so only the others must come back.
  std::int64_t selected = 0;
  // Counts only valid codes. For example, a latom of 3 with one invalid code expects 2 selected
  // atoms after the reload.
  for (std::int64_t k = 1; k <= latom; ++k) selected += validCode(atomsid(k)) ? 1 : 0;
  const std::int64_t counts[] = {natom, nsym, selected, nc};
  const std::string saved = structureText();
  // The saved text goes into the message so the failure can be reproduced from it.
  if (!openText(saved, "saved.zrv")) fail("the saved structure was refused:\n" + saved);
  checkCounts();
  const std::int64_t reloaded[] = {natom, nsym, latom, nc};
  // Compares the counts in the same order as names, so the message names the count that changed.
  for (std::size_t k = 0; k < std::size(counts); ++k)
    if (counts[k] != reloaded[k])
      fail("the saved structure loads with " + std::to_string(reloaded[k]) + " " + names[k] +
           " in place of " + std::to_string(counts[k]) + ":\n" + saved);
}

std::string fieldsText(const Module1::ParamFields& f, const std::string& thermal,
                       const std::string& aniso) {
  // Writes 13 parts, each followed by a form feed, in the order that fieldParts(bytes, 13) reads
  // them back in the Interpret target.
  std::string out = f.title + "\f" + f.sgroup + "\f";
  for (const std::string& value : f.cell) out += value + "\f";
  return out + f.symmetry + "\f" + f.centering + "\f" + f.atoms + "\f" + thermal + "\f" + aniso +
         "\f";
}

// Splits the bytes at each form feed. Parts that are missing stay empty, so "a\fb" with a count of
// 3 gives "a", "b" and "". The count-th form feed ends the loop before parts is indexed out of
// range, and anything after it is ignored.
std::vector<std::string> fieldParts(std::string_view bytes, std::size_t count) {
  std::vector<std::string> parts(count);
  std::size_t k = 0;
  for (char ch : bytes) {
    if (ch == '\f') {
      if (++k == count) break;
      continue;
    }
    parts[k] += ch;
  }
  return parts;
}

}  // namespace kelvaro::fuzz
