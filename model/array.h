#pragma once
// Fixed-capacity arrays indexed the way the program indexes them: from 1, element 0 present but
// unused, every index checked. A failed check is a programming error: it stops the program with a
// diagnostic instead of corrupting memory.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kelvaro {

[[noreturn]] void indexFailure(const char* what, std::int64_t index, std::int64_t upper);

inline void checkIndex(std::int64_t i, std::int64_t upper, const char* what) {
  if (i < 0 || i > upper) [[unlikely]]
    indexFailure(what, i, upper);
}

/// One dimension, indices 0..N.
template <typename T, std::size_t N>
class Arr1 {
 public:
  static constexpr std::int64_t upper = N;
  T& operator()(std::int64_t i) {
    checkIndex(i, N, "index");
    return v_[static_cast<std::size_t>(i)];
  }
  const T& operator()(std::int64_t i) const {
    checkIndex(i, N, "index");
    return v_[static_cast<std::size_t>(i)];
  }
  void fill(const T& x) { v_.fill(x); }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  bool operator==(const Arr1&) const = default;

 private:
  std::array<T, N + 1> v_{};
};

/// Two dimensions, indices (0..N1, 0..N2) in the program's own order.
template <typename T, std::size_t N1, std::size_t N2>
class Arr2 {
 public:
  static constexpr std::int64_t upper1 = N1, upper2 = N2;
  T& operator()(std::int64_t i, std::int64_t j) {
    checkIndex(i, N1, "first index");
    checkIndex(j, N2, "second index");
    return v_[static_cast<std::size_t>(i) * (N2 + 1) + static_cast<std::size_t>(j)];
  }
  const T& operator()(std::int64_t i, std::int64_t j) const {
    checkIndex(i, N1, "first index");
    checkIndex(j, N2, "second index");
    return v_[static_cast<std::size_t>(i) * (N2 + 1) + static_cast<std::size_t>(j)];
  }
  void fill(const T& x) { v_.fill(x); }
  bool operator==(const Arr2&) const = default;

 private:
  std::array<T, (N1 + 1) * (N2 + 1)> v_{};
};

/// Three dimensions, indices (0..N1, 0..N2, 0..N3).
template <typename T, std::size_t N1, std::size_t N2, std::size_t N3>
class Arr3 {
 public:
  T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) {
    checkIndex(i, N1, "first index");
    checkIndex(j, N2, "second index");
    checkIndex(k, N3, "third index");
    return v_[(static_cast<std::size_t>(i) * (N2 + 1) + static_cast<std::size_t>(j)) * (N3 + 1) +
              static_cast<std::size_t>(k)];
  }
  const T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) const {
    checkIndex(i, N1, "first index");
    checkIndex(j, N2, "second index");
    checkIndex(k, N3, "third index");
    return v_[(static_cast<std::size_t>(i) * (N2 + 1) + static_cast<std::size_t>(j)) * (N3 + 1) +
              static_cast<std::size_t>(k)];
  }
  void fill(const T& x) { v_.fill(x); }
  bool operator==(const Arr3&) const = default;

 private:
  std::array<T, (N1 + 1) * (N2 + 1) * (N3 + 1)> v_{};
};

/// A 3-vector passed to the vector routines, components 1..3.
using Vec3 = Arr1<float, 3>;
/// A 3 x 3 matrix, element (i, k) = component i of column vector k.
using Mat3 = Arr2<float, 3, 3>;

}  // namespace kelvaro
