// A small random generator of our own with a fixed seed, for the parts of
// the demonstration data set that vary: the standard library's distributions
// differ between implementations, this does not, so the same program always
// writes the same data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace skv::sample {

class Dice {
 public:
  // Seeded from a text (a value code, a printing), so each part of the data
  // set draws its own sequence.
  explicit Dice(std::string_view seedText) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : seedText) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    state_ = hash == 0 ? 1u : hash;
  }
  // 0 .. n - 1
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return n <= 1 ? 0 : static_cast<int>(state_ % static_cast<uint32_t>(n));
  }
  bool Chance(int inHowMany) { return Below(inHowMany) == 0; }
  // One entry of a table of entries with a "weight", picked by weight.
  template <typename Entry, size_t N>
  const Entry& Weighted(const Entry (&table)[N]) {
    int total = 0;
    for (const Entry& e : table) total += e.weight;
    int pick = Below(total);
    for (const Entry& e : table) {
      if (pick < e.weight) return e;
      pick -= e.weight;
    }
    return table[0];
  }
  template <typename T, size_t N>
  const T& Pick(const T (&table)[N]) {
    return table[static_cast<size_t>(Below(static_cast<int>(N)))];
  }

 private:
  uint32_t state_ = 1;
};

}  // namespace skv::sample
