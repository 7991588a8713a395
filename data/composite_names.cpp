/*
 * Turns running numbers into section names and works out how many of those names stay apart once
 * SectionName has folded and cut them to index keys.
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

bool CountsByCharacterCode(std::string_view prefix) {
  return prefix == "TF100O-" || prefix == "TF100A-";
}

std::string CompositeSectionName(std::string_view prefix, int n) {
  std::string name(prefix);
  if (CountsByCharacterCode(prefix)) {
    // The bound keeps the code within one byte: 255 - 48 is 207, and number 207 ends in code 255.
    if (n >= 1 && n <= kMaxCompositeCount - '0') name += static_cast<char>('0' + n);
    return name;
  }
  const char c = CompositeNumberCharacter(n);
  if (c != '\0') name += c;
  return name;
}

int DistinctCompositeNumbers(std::string_view prefix) {
  std::set<std::string> keys;
  for (int n = 1; n <= kMaxCompositeCount; ++n) {
    const std::string name = CompositeSectionName(prefix, n);
    if (name.size() == prefix.size()) return n - 1;  // no character for n
    const SectionKey key = SectionName(name);
    // Group and name are joined so that the whole key is compared; a failed insert at n = 50
    // returns 49.
    if (!keys.insert(key.group + key.name).second) return n - 1;
  }
  return kMaxCompositeCount;
}

}  // namespace skv
