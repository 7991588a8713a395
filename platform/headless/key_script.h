// The key scripts of the headless runner: white-space separated tokens, "#"
// to the end of a line is a comment. A token of one character is that key
// (UTF-8 in the script, code page 850 for the program), named tokens are the
// special keys (Enter, Esc, F1, Up, ...), "type:TEXT" types TEXT character
// by character and "shot:NAME" takes a screenshot named NAME.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace skv {

struct KeyScript {
  bool ok = true;
  std::string message;  // "line N: unknown token 'X'" when !ok
  std::vector<ScriptStep> steps;
};

KeyScript ParseKeyScript(std::string_view text);

// The key text of one named or one-character token; false when the token
// names no key.
bool KeyTextOfToken(std::string_view token, std::string& keyText);

}  // namespace skv
