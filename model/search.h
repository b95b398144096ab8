#pragma once
// Distance searches: the images of the target-run atoms (every symmetry element, cell
// translations of up to four cells along each axis) near each atom of the origin-run, chosen,
// removed, grown from, listed with their distances and angles, or gathered as one unit cell.

#include <cstdint>
#include <string>

#include "model/module1.h"

namespace Module1 {

/// Bounds of x, y, z and x - y over the target-run atoms as the parameter list holds them.
using Box4 = kelvaro::Arr1<float, 4>;

/// Acts by the command word on the images near each origin atom of ar(1)..ar(2): "Choose",
/// "Remove", "Grow" (rewrites ar(1), ar(2) as full codes and walks the selected atoms whose codes
/// lie between them), "Distances", "Angles", "Choose Unit Cell", "Remove Unit Cell". A cell that
/// encloses no volume is refused with a message and nothing is searched. A position the full
/// list cannot take ends the search; Choose and Grow then say once that the list is full.
void search();

/// Whether the last search had to leave positions out because the list of selected atoms was
/// full. Choose and Grow say so themselves; the unit cell says it after its corners.
bool searchLeftPositionsOut();

/// The search around one origin atom `code`; `work` receives each candidate's offset and then its
/// position; `hw` are the half-widths of the search along a, b, c in fractional units.
void search2(std::int64_t code, const Box4& lower, const Box4& upper, kelvaro::Vec3& work,
             const kelvaro::Vec3& hw);

/// Told when the cell's angles describe no cell, so no distance can be measured in it.
inline constexpr const char* msgImpossibleCell =
    "The cell parameters do not describe a possible cell.";

/// Distinct images Distances and Angles list for one origin atom. Real structures have at most
/// some 130 within 6 Å; 1000 take a limit of about 13 Å, or a cell of absurdly short edges, which
/// would otherwise give tens of thousands. An origin atom with more within the limit lists the
/// nearest 1000, and the listing stops after it.
inline constexpr std::int64_t maxNeighbours = 1000;

/// Images of the target atoms within the limit of one origin atom that any search (Choose,
/// Remove, Grow, Distances, Angles) looks at, each element's image counted even where elements
/// give the same position. Real structures: some 130 positions within 6 Å, each the image of at
/// most 48 elements (a site of the highest symmetry), so fewer than 7000. Only a cell of absurdly
/// short edges comes near, where each origin atom would otherwise take many seconds. Once more
/// than maxNeighbours are found, Distances and Angles count only the images within a reach that
/// shrinks to the farthest of the nearest maxNeighbours found so far: no others can be listed.
inline constexpr std::int64_t maxImages = maxNeighbours * maxUsableSym;

/// Rows one Distances or Angles command may write; the angle table grows with the square of the
/// neighbours. Real structures have at most some 26 neighbours within 3 Å, so that all 400 atoms
/// the model holds list their angles in fewer than 150000 rows. Tests lower it to reach it fast.
inline std::int64_t maxListingRows = 250000;

/// Said once when a listing stops at a bound; the tables listed before it stay.
std::string msgTooManyNeighbours(std::int64_t code);
std::string msgTooManyRows(std::int64_t code);
std::string msgTooManyImages(std::int64_t code);

}  // namespace Module1
