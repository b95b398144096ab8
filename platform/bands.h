#pragma once
// Work on horizontal bands of a picture side by side, on the cores this process may run on.

#include <cstddef>
#include <functional>

namespace kelvaro {

/// The cores this process may run on (its affinity), not those of the machine: pinned to one
/// core, the bands are done one after another on it.
int usableCores();

/// Runs work(b) for every band b from 0 to bands - 1, side by side on up to `cores` threads
/// (the caller's among them); the bands that no thread can be had for run in the caller. Returns
/// once every band is done.
void onBands(std::size_t bands, int cores, const std::function<void(std::size_t)>& work);

}  // namespace kelvaro
