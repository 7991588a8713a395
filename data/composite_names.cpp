/*
 * Builds the section name of each running number and counts how many names stay distinct once
 * SectionName has turned them into keys.
 */
#include "data/composite_names.h"

#include <set>

#include "data/data_file.h"

namespace skv {

char CompositeNumberCharacter(int n) {
  if (n < 1 || n > kMaxCompositeCount) return '\0';
  if (n <= 9) return static_cast<char>(48 + n);
  if (n <= 35) return static_cast<char>(55 + n);
  if (n == 36) return '0';
  if (n <= 39) return static_cast<char>(57 + n);
  if (n == 47) return '!';
  if (n == 48) return '-';
  return static_cast<char>(n - 5);  // 40-46 and 49 on
}

std::string CompositeSectionName(std::string_view prefix, int n) {
  std::string name(prefix);
  const char c = CompositeNumberCharacter(n);
  // A number outside 1-255 leaves the bare prefix.
  if (c != '\0') name += c;
  return name;
}

int DistinctCompositeNumbers(std::string_view prefix) {
  std::set<std::string> keys;
  for (int n = 1; n <= kMaxCompositeCount; ++n) {
    const SectionKey key = SectionName(CompositeSectionName(prefix, n));
    // insert reports a key already present, so the numbers before n are the distinct ones: 50
    // repeats the "-" of 48, giving 49.
    if (!keys.insert(key.group + key.name).second) return n - 1;
  }
  return kMaxCompositeCount;
}

}  // namespace skv
