// The key texts of the program, named once. An ordinary key is its one code
// page 850 character; an extended key is code 0 followed by its PC scan
// code, which is what the screens compare. Each backend turns its own key
// events into these texts, and key scripts name the keys as listed here.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace skv {

namespace keys {
// clang-format off
inline const std::string kF1{'\0', 59}, kF2{'\0', 60}, kF3{'\0', 61}, kF4{'\0', 62}, kF5{'\0', 63},
    kF6{'\0', 64}, kF7{'\0', 65}, kF8{'\0', 66}, kF9{'\0', 67}, kF10{'\0', 68},
    kF11{'\0', static_cast<char>(133)}, kF12{'\0', static_cast<char>(134)};
inline const std::string kHome{'\0', 71}, kUp{'\0', 72}, kPgUp{'\0', 73}, kLeft{'\0', 75},
    kRight{'\0', 77}, kEnd{'\0', 79}, kDown{'\0', 80}, kPgDn{'\0', 81}, kIns{'\0', 82},
    kDel{'\0', 83};
inline const std::string kEnter{"\r"}, kEsc{"\x1b"}, kBackspace{"\b"}, kTab{"\t"}, kSpace{" "};
// clang-format on
}  // namespace keys

// A key by the name key scripts and logs give it.
struct NamedKey {
  std::string_view name;  // "Enter", "F1", "PgDn", ...
  const std::string* text;
};
// Every key that is not typed as a character of its own (and Space).
std::span<const NamedKey> NamedKeys();

}  // namespace skv
