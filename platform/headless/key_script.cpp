/*
 * Turns the text of a key script into the steps the headless platform replays. ParseKeyScript cuts
 * the text into tokens and tries the prefixes "type:" and "shot:" before KeyTextOfToken, which
 * looks for a named key and then for a single character. Typed characters pass through ToCodePage,
 * so a step holds the program's encoding, not UTF-8. The first bad token ends parsing and leaves a
 * message and no steps.
 */
#include "platform/headless/key_script.h"

#include <array>
#include <cstdint>

#include "data/cp850.h"
#include "platform/key_codes.h"

namespace skv {
namespace {

// Decodes the UTF-8 sequence at text[pos]; advances pos. False for a
// malformed or truncated sequence.
bool NextCodePoint(std::string_view text, size_t& pos, char32_t& cp) {
  // The caller must make sure that pos is inside the text. Example: "é" is C3 A9; the lead gives 3
  // and one extra byte, and 3 * 64 + 0x29 is 0xE9.
  const auto lead = static_cast<uint8_t>(text[pos]);
  int extra = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07;
    extra = 3;
  } else {
    return false;
  }
  // Checked before the loop so that a sequence cut off at the end of the text is never read past
  // it.
  if (pos + 1 + extra > text.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<uint8_t>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3F);
  }
  // pos moves only after the whole sequence has been accepted.
  pos += 1 + extra;
  return true;
}

// The code page 850 characters of a UTF-8 text; false when one of them has
// no code page 850 form (or the text is not UTF-8).
bool ToCodePage(std::string_view utf8, std::string& cp850) {
  cp850.clear();
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    uint8_t code = 0;
    if (!NextCodePoint(utf8, pos, cp) || !cp850::FromUnicode(cp, code)) return false;
    cp850.push_back(static_cast<char>(code));
  }
  return true;
}

ScriptStep KeyStep(std::string key) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::kKey;
  step.key = std::move(key);
  return step;
}

}  // namespace

// Names match exactly, including case, and keyText is left untouched on failure. The length is
// tested after conversion, so "é", two bytes in UTF-8, counts as one character, while "ab" is
// refused.
bool KeyTextOfToken(std::string_view token, std::string& keyText) {
  for (const NamedKey& named : NamedKeys()) {
    if (token == named.name) {
      keyText = *named.text;
      return true;
    }
  }
  std::string cp;
  if (token.empty() || !ToCodePage(token, cp) || cp.size() != 1) return false;
  keyText = cp;
  return true;
}

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  int line = 1;
  size_t pos = 0;
  auto isBlank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  // Records the error but does not stop the loop, so each caller returns right after it. The steps
  // are cleared so that a broken script is not replayed up to the error.
  auto fail = [&](std::string_view token, std::string_view why) {
    script.ok = false;
    script.message =
        "line " + std::to_string(line) + ": " + std::string(why) + " '" + std::string(token) + "'";
    script.steps.clear();
  };
  while (pos < text.size()) {
    const char c = text[pos];
    if (isBlank(c)) {
      // Newlines are counted only here; the comment branch stops in front of its newline so that
      // it is still seen.
      if (c == '\n') ++line;
      ++pos;
      continue;
    }
    // A "#" that begins a token comments out the rest of the line; inside a
    // token (type:a#b) it is an ordinary character.
    if (c == '#') {
      while (pos < text.size() && text[pos] != '\n') ++pos;
      continue;
    }
    const size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos])) ++pos;
    const std::string_view token = text.substr(start, pos - start);

    constexpr std::string_view kType = "type:";
    constexpr std::string_view kShot = "shot:";
    std::string keyText;
    // A bare "type:" falls through and ends as an unknown token. Since "#" alone starts a comment,
    // that key is written "type:#"; a blank would end the token, so it needs the name Space.
    if (token.starts_with(kType) && token.size() > kType.size()) {
      std::string typed;
      if (!ToCodePage(token.substr(kType.size()), typed)) {
        fail(token, "text without a code page 850 form");
        return script;
      }
      // One step for each character: "type:ab" becomes two key reads.
      for (char ch : typed) script.steps.push_back(KeyStep(std::string(1, ch)));
    } else if (token.starts_with(kShot) && token.size() > kShot.size()) {
      const std::string_view name = token.substr(kShot.size());
      if (name.find('/') != std::string_view::npos || name == "." || name == "..") {
        fail(token, "a shot name must be a plain file name");
        return script;
      }
      ScriptStep step;
      step.kind = ScriptStep::Kind::kShot;
      step.name = std::string(name);
      script.steps.push_back(std::move(step));
    } else if (KeyTextOfToken(token, keyText)) {
      script.steps.push_back(KeyStep(std::move(keyText)));
    } else {
      fail(token, "unknown token");
      return script;
    }
  }
  return script;
}

}  // namespace skv
