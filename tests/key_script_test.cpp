// The token format of skivora-play's key scripts.
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screen/primitives.h"

namespace skv {
namespace {

// A step as a compact text: "key:<bytes>" or "shot:<name>".
std::vector<std::string> Describe(const std::vector<ScriptStep>& steps) {
  // Steps become plain strings so that GoogleTest can compare two lists and print them when they
  // differ. Any kind other than a shot is described as a key.
  std::vector<std::string> out;
  for (const ScriptStep& step : steps) {
    out.push_back(step.kind == ScriptStep::Kind::kShot ? "shot:" + step.name : "key:" + step.key);
  }
  return out;
}

// Writes an expected key the way Describe does, so the two prefixes have to stay the same.
std::string Key(const std::string& key) { return "key:" + key; }

struct ParseCase {
  const char* script;
  std::vector<std::string> steps;
};

// PrintToString puts the script in quotes and escapes its control characters, so tabs and line
// ends stay visible in a test's output.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.script));
}

class KeyScriptParses : public testing::TestWithParam<ParseCase> {};

TEST_P(KeyScriptParses, IntoTheseSteps) {
  const KeyScript parsed = ParseKeyScript(GetParam().script);
  // Stops with the parser's own message when a script is refused, before the steps are compared.
  ASSERT_TRUE(parsed.ok) << parsed.message;
  EXPECT_EQ(Describe(parsed.steps), GetParam().steps);
}

// Cursor keys are two bytes, a NUL and a scan code. They are built from a list of characters,
// because a string literal would end at the NUL. "type:" gives one key for each character, so
// "type:5øre" is four keys although the "ø" takes two bytes in UTF-8. Inside a token a "#" is an
// ordinary character, as in "type:a#b".
INSTANTIATE_TEST_SUITE_P(
    Tokens, KeyScriptParses,
    testing::Values(
        ParseCase{"", {}}, ParseCase{"  \n\t ", {}},
        ParseCase{"a B 7 ?", {Key("a"), Key("B"), Key("7"), Key("?")}},
        // Danish letters are one character each and become code page 850.
        ParseCase{"æ ø å Æ Ø Å",
                  {Key("\x91"), Key("\x9b"), Key("\x86"), Key("\x92"), Key("\x9d"), Key("\x8f")}},
        ParseCase{"Enter Esc Tab Backspace Space",
                  {Key("\r"), Key("\x1b"), Key("\t"), Key("\b"), Key(" ")}},
        ParseCase{"F1 F2 F9 F10 F11 F12",
                  {Key(keys::kF1), Key(keys::kF2), Key(keys::kF9), Key(keys::kF10), Key(keys::kF11),
                   Key(keys::kF12)}},
        ParseCase{
            "Up Down Left Right Home End PgUp PgDn Ins Del",
            {Key(std::string{'\0', 72}), Key(std::string{'\0', 80}), Key(std::string{'\0', 75}),
             Key(std::string{'\0', 77}), Key(std::string{'\0', 71}), Key(std::string{'\0', 79}),
             Key(std::string{'\0', 73}), Key(std::string{'\0', 81}), Key(std::string{'\0', 82}),
             Key(std::string{'\0', 83})}},
        // Comments run from a "#" that begins a token to the end of the line.
        ParseCase{"# leave at once\nEsc # the only key\n#F1\nEnter", {Key("\x1b"), Key("\r")}},
        ParseCase{"type:A4s8", {Key("A"), Key("4"), Key("s"), Key("8")}},
        ParseCase{"type:5øre", {Key("5"), Key("\x9b"), Key("r"), Key("e")}},
        ParseCase{"type:a#b", {Key("a"), Key("#"), Key("b")}},
        ParseCase{"shot:start F3 shot:search", {"shot:start", Key(keys::kF3), "shot:search"}},
        // Any white space separates, Windows line ends included.
        ParseCase{"Esc\r\nEnter\tF5\fx", {Key("\x1b"), Key("\r"), Key(keys::kF5), Key("x")}}));

struct RejectCase {
  const char* script;
  const char* messagePart;  // the message names the line and the token
};

void PrintTo(const RejectCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.script));
}

class KeyScriptRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(KeyScriptRejects, WithLineAndToken) {
  const KeyScript parsed = ParseKeyScript(GetParam().script);
  EXPECT_FALSE(parsed.ok);
  // Nothing is kept from a script that fails late: "Esc\nF1\nesc" has two good tokens before the
  // bad one and still gives no steps.
  EXPECT_TRUE(parsed.steps.empty()) << "a rejected script runs nothing";
  // The part may stand anywhere in the message, so a row can name the token, the line or both.
  EXPECT_NE(parsed.message.find(GetParam().messagePart), std::string::npos) << parsed.message;
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, KeyScriptRejects,
    testing::Values(RejectCase{"Foo", "line 1: unknown token 'Foo'"},
                    RejectCase{"Esc\nF1\nesc", "line 3: unknown token 'esc'"},  // names are exact
                    RejectCase{"ab", "'ab'"}, RejectCase{"F13", "'F13'"},
                    RejectCase{"type:", "'type:'"}, RejectCase{"shot:", "'shot:'"},
                    RejectCase{"shot:../x", "'shot:../x'"},
                    RejectCase{"\xe2\x82\xac",
                               "line 1"},  // the euro sign has no code page 850 form
                    RejectCase{"type:5\xe2\x82\xac", "line 1"},
                    RejectCase{"\xc3", "line 1"},  // a cut UTF-8 sequence
                    RejectCase{"Esc # fine\nEnter Nope", "line 2: unknown token 'Nope'"}));

TEST(KeyTextOfToken, NamesAndSingleCharacters) {
  std::string key;
  // The token may be a key name or one character. The result comes back in the second argument,
  // and the return value tells whether there is one.
  ASSERT_TRUE(KeyTextOfToken("Del", key));
  EXPECT_EQ(key, keys::kDel);
  // One character is counted after decoding: these two UTF-8 bytes are a single letter and give
  // the single byte 91 (hex), while the same letter twice is refused.
  ASSERT_TRUE(KeyTextOfToken("\xc3\xa6", key));  // æ
  EXPECT_EQ(key, "\x91");
  EXPECT_FALSE(KeyTextOfToken("", key));
  EXPECT_FALSE(KeyTextOfToken("\xc3\xa6\xc3\xa6", key));
}

}  // namespace
}  // namespace skv
