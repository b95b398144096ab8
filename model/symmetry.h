#pragma once
// Symmetry elements read from equivalent-position text ('-x+1/2, y+1/2, -z') or the matrix form
// of the structure file, and printed back ('.500-x,.500+y,-z').

#include <cstdint>
#include <string>

namespace Module1 {

/// Reads one text into element nsym + 1 and raises nsym by one. Returns false, changing nothing,
/// when 99 elements are held already (the caller tells the user once, msgTooManySym).
bool symmetry(const std::string& text);
/// The printed form of element n (1..100).
std::string matsym(std::int64_t n);

}  // namespace Module1
