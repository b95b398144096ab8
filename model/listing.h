#pragma once
// The neighbour list of one origin atom and its distance and angle tables for the report list.

#include <cstdint>
#include <vector>

#include "model/module1.h"
#include "model/ui.h"

namespace Module1 {

/// One image found near an origin atom: its distance in Å, its designator code and position.
struct Neighbour {
  float r = 0;
  std::int64_t code = 0;
  kelvaro::Vec3 pos;
};

/// Adds an image unless an entry already lies within 0.0001 Å in distance and 0.0001 on every
/// fractional coordinate (the same point reached by another code).
void addNeighbour(std::vector<Neighbour>& list, float r, std::int64_t code,
                  const kelvaro::Vec3& pos);

/// Ascending distance; entries of equal distance keep the order the exchange pass leaves them.
void sortNeighbours(std::vector<Neighbour>& list);

/// The distance table of origin atom `code` at P: heading, origin row, one row per neighbour and
/// an empty row.
void distanceTable(std::int64_t code, const kelvaro::Vec3& P, const std::vector<Neighbour>& list,
                   kelvaro::ReportList& out);

/// The table of angles at origin atom `code` between every two neighbours (nearer one first);
/// nothing with fewer than two neighbours.
void angleTable(std::int64_t code, const kelvaro::Vec3& P, const std::vector<Neighbour>& list,
                kelvaro::ReportList& out);

}  // namespace Module1
