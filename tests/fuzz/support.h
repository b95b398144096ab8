#pragma once
// What the fuzz targets share: the model as named bytes to compare before and after an input,
// the structure each input starts from, and the properties every reader keeps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/interpret.h"

namespace kelvaro::fuzz {

/// Every variable of the structure, its view and the program's state, each as its bytes under its
/// name. The scratch of the ellipsoid and outline routines is left out: it holds nothing a user
/// made, and every routine that reads it writes it first.
using Snapshot = std::vector<std::pair<std::string, std::string>>;
Snapshot snapshot();

/// The name of the first variable that differs, or empty when none does.
std::string firstDifference(const Snapshot& before, const Snapshot& after);

/// The name of the first field of the Parameters window that differs, or empty.
std::string firstDifference(const Module1::ParamFields& before, const Module1::ParamFields& after);

/// The bytes of a file under tests/data (empty when it cannot be read).
std::string testData(const std::string& name);

/// The state each input starts from: the program's start-up state with a structure of five atoms,
/// four symmetry elements, ten selected atoms and two bond instructions loaded
/// (tests/data/files_fixture.zrv, read once), so that a reader that wrongly changes or keeps
/// anything is seen.
void startFromFixture();

/// Stops the run as a crash, so that the fuzzer keeps the input, with what went wrong.
[[noreturn]] void fail(const std::string& what);

/// Stops the run unless every count of the model lies within its capacity and every selected
/// atom names an atom or an image of one that exists.
void checkCounts();

/// Stops the run unless what Save writes of the structure loads again with as many atoms,
/// symmetry elements, selected atoms and bond instructions.
void checkSaveAndLoad();

/// The Parameters window's fields in the form the Interpret target reads: the title, space group,
/// a, b, c, alpha, beta, gamma, symmetry, centring and atom fields, then the imported thermal rows
/// and their coefficient order, each ended by a form feed.
std::string fieldsText(const Module1::ParamFields& f, const std::string& thermal,
                       const std::string& aniso);

/// The parts of a fuzz input split at form feeds; parts past the last are empty.
std::vector<std::string> fieldParts(std::string_view bytes, std::size_t count);

}  // namespace kelvaro::fuzz
