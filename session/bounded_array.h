// Arrays of the session with fixed bounds (lower bound 0). An index outside
// the bounds is a failed step: statusCode becomes 1, a write goes to a spare
// element that nobody reads, and a read gives an empty element.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skv {

template <typename T, size_t N>
class BoundedArray {
 public:
  BoundedArray() : items_(N) {}
  static constexpr int UpperBound() { return static_cast<int>(N) - 1; }
  static constexpr size_t Count() { return N; }
  bool InRange(long i) const { return i >= 0 && i < static_cast<long>(N); }
  T& At(long i, int16_t& statusCode) {
    if (InRange(i)) return items_[static_cast<size_t>(i)];
    statusCode = 1;
    spare_ = T{};
    return spare_;
  }
  const T& Get(long i) const {
    static const T empty{};
    return InRange(i) ? items_[static_cast<size_t>(i)] : empty;
  }
  void Fill(const T& value) {
    for (auto& item : items_) item = value;
  }

 private:
  std::vector<T> items_;
  T spare_{};
};

// Rows x columns, for the position tables.
template <typename T, size_t Rows, size_t Cols>
class BoundedTable {
 public:
  BoundedTable() : items_(Rows * Cols) {}
  static constexpr int RowBound() { return static_cast<int>(Rows) - 1; }
  static constexpr int ColBound() { return static_cast<int>(Cols) - 1; }
  bool InRange(long r, long c) const {
    return r >= 0 && r < static_cast<long>(Rows) && c >= 0 && c < static_cast<long>(Cols);
  }
  T& At(long r, long c, int16_t& statusCode) {
    if (InRange(r, c)) return items_[static_cast<size_t>(r) * Cols + static_cast<size_t>(c)];
    statusCode = 1;
    spare_ = T{};
    return spare_;
  }
  const T& Get(long r, long c) const {
    static const T empty{};
    return InRange(r, c) ? items_[static_cast<size_t>(r) * Cols + static_cast<size_t>(c)] : empty;
  }
  void Fill(const T& value) {
    for (auto& item : items_) item = value;
  }

 private:
  std::vector<T> items_;
  T spare_{};
};

}  // namespace skv
