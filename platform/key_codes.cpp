/*
 * Holds the fixed table that ties key names to the key texts in the header, for lookup by name.
 */
#include "platform/key_codes.h"

#include <array>

namespace skv {

// The table is static, so the returned span stays valid after the call. Entries point at the
// shared strings instead of copying them, so a key's text is defined in one place only.
std::span<const NamedKey> NamedKeys() {
  // clang-format off
  static const std::array<NamedKey, 27> kNamed = {{
      {"Enter", &keys::kEnter},   {"Esc", &keys::kEsc},     {"Tab", &keys::kTab},
      {"Backspace", &keys::kBackspace}, {"Space", &keys::kSpace},
      {"F1", &keys::kF1},         {"F2", &keys::kF2},       {"F3", &keys::kF3},
      {"F4", &keys::kF4},         {"F5", &keys::kF5},       {"F6", &keys::kF6},
      {"F7", &keys::kF7},         {"F8", &keys::kF8},       {"F9", &keys::kF9},
      {"F10", &keys::kF10},       {"F11", &keys::kF11},     {"F12", &keys::kF12},
      {"Up", &keys::kUp},         {"Down", &keys::kDown},   {"Left", &keys::kLeft},
      {"Right", &keys::kRight},   {"Home", &keys::kHome},   {"End", &keys::kEnd},
      {"PgUp", &keys::kPgUp},     {"PgDn", &keys::kPgDn},   {"Ins", &keys::kIns},
      {"Del", &keys::kDel},
  }};
  // clang-format on
  return kNamed;
}

}  // namespace skv
