#pragma once
// The key of the plot: one sample ellipsoid for every atom style code in the parameter list, with
// a short label from the name of the first atom that carries it.

#include <string>

#include "render/surface.h"

namespace Module1 {

/// The most entries a key holds; further style codes are left out.
inline constexpr int maxKeyEntries = 50;

/// Clears g to white and draws the key column down the middle of the surface.
void key(kelvaro::Surface& g);

/// The label of a sample: the name cut before the first digit or "(" (tried in the order
/// "(1234567890"), and the result cut once more the same way; a cut that leaves nothing is not
/// made ("C21" gives "C", "O2(3)" gives "O", "1A" stays "1A").
std::string keylabel(const std::string& name);

}  // namespace Module1
