// The search screen of the bicoloured issue: what each of its form rows
// stores, the keys whose rows differ from the single-coloured form, the
// hand-over of an Iceland value back to the single-coloured search, the
// list kept across visits of the same issue only, and the strip the list
// was searched with, on the bundled data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "platform/key_codes.h"
#include "search/bicoloured_search.h"
#include "search/search_run.h"
#include "search/search_screen.h"
#include "session/screen_id.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/search_fixture.h"
#include "tests/test_support.h"

namespace skv {
namespace {

constexpr const char* kNone = "\xfa";    // "·"
constexpr const char* kAbsent = "\xf6";  // "÷"

// The form rows of the bicoloured screen (cursor rows).
constexpr int kValueRow = 1;
constexpr int kPrintingRow = 2;
constexpr int kPosRow = 4;
constexpr int kFrameRow = 5;
constexpr int kFrameTypeRow = 6;
constexpr int kOvalTypeRow = 7;
constexpr int kOvalCodeRow = 8;

class BicolouredSearchScreenTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.UseBundledData()); }

  void Enter(const std::string& issue, const std::string& valueUtf8, const std::string& from,
             const std::string& to, int icelandGroup = 0) {
    test::ChooseRange(s, issue, valueUtf8, from, to);
    s.selection.icelandGroup = icelandGroup;
    s.shell.fromStartScreen = 1;
    if (issue == "T") {
      EnterBicolouredSearchScreen(s);
    } else {
      EnterSearchScreen(s);
    }
  }
  std::optional<ScreenId> Press(const std::string& key) { return HandleSearchKey(s, key); }
  void Type(const std::string& text) {
    for (char c : text) Press(std::string(1, c));
  }
  void Field(int row, int field) {
    s.search.cursorRow = static_cast<int16_t>(row);
    s.search.cursorField = static_cast<int16_t>(field);
    s.search.editText.clear();
  }

  test::HeadlessSession h{2};
  SessionState& s = h.s;
};

// ---------------------------------------------------------------------------
// What each row stores

TEST_F(BicolouredSearchScreenTest, WhatEachRowStores) {
  struct Case {
    const char* name;
    int row;
    const char* typed;
    std::array<std::string, 4> SearchCriteriaState::*criterion;
    const char* stored;
    int beeps;
  };
  const std::vector<Case> cases{
      // The frame position: the last letter typed, in upper case.
      {"FrameUpright", kFrameRow, "r", &SearchCriteriaState::frameCriterion, "R", 0},
      {"FrameLastLetterCounts", kFrameRow, "ru", &SearchCriteriaState::frameCriterion, "U", 0},
      {"FrameThick", kFrameRow, "T", &SearchCriteriaState::frameCriterion, "T", 0},
      {"FrameDotClears", kFrameRow, "o.", &SearchCriteriaState::frameCriterion, kNone, 0},
      {"FrameOtherLetterBeeps", kFrameRow, "x", &SearchCriteriaState::frameCriterion, kNone, 1},
      // RM.: two characters in upper case, the Iceland half-type "3h".
      {"FrameTypeUpperCase", kFrameTypeRow, "r4a", &SearchCriteriaState::frameTypeCriterion, "R4",
       0},
      {"FrameTypeHalf", kFrameTypeRow, "3h", &SearchCriteriaState::frameTypeCriterion, "3h", 0},
      {"FrameTypeHalfTypedLarge", kFrameTypeRow, "3H", &SearchCriteriaState::frameTypeCriterion,
       "3h", 0},
      {"FrameTypeAbsent", kFrameTypeRow, "-", &SearchCriteriaState::frameTypeCriterion, kAbsent, 0},
      // OM.: a letter behind the number is dropped ("1A" is type 1).
      {"OvalTypeLetterDropped", kOvalTypeRow, "1a", &SearchCriteriaState::typeCriterion, "1", 0},
      {"OvalTypeTwoDigits", kOvalTypeRow, "12", &SearchCriteriaState::typeCriterion, "12", 0},
      {"OvalTypeCutToTwo", kOvalTypeRow, "12a", &SearchCriteriaState::typeCriterion, "12", 0},
      {"OvalTypeNoBlank", kOvalTypeRow, "2 ", &SearchCriteriaState::typeCriterion, "2", 0},
      // OF.: the rules of the single-coloured "C." row; "." is typed here.
      {"OvalCodeWithDot", kOvalCodeRow, "12.3", &SearchCriteriaState::clicheCriterion, "12.3", 0},
      {"OvalCodeLetter", kOvalCodeRow, "12A", &SearchCriteriaState::clicheCriterion, "1", 0},
      {"OvalCodePresent", kOvalCodeRow, "*", &SearchCriteriaState::clicheCriterion, "*", 0},
  };
  for (const Case& c : cases) {
    Enter("T", "4ø", "1", "1");
    const int beeps = h.platform.Beeps();
    Field(c.row, 1);
    Type(c.typed);
    EXPECT_EQ((s.criteria.*c.criterion)[1], c.stored) << c.name;
    EXPECT_EQ(h.platform.Beeps() - beeps, c.beeps) << c.name;
  }
}

TEST_F(BicolouredSearchScreenTest, BackspaceTakesTheFieldsOfTheFrameRows) {
  Enter("T", "4ø", "1", "1");
  s.criteria.frameTypeCriterion[1] = "R4";
  Field(kFrameTypeRow, 1);
  Press(keys::kBackspace);
  EXPECT_EQ(s.criteria.frameTypeCriterion[1], "R");
  s.criteria.frameCriterion[1] = "O";
  Field(kFrameRow, 1);
  Press(keys::kBackspace);
  EXPECT_EQ(s.criteria.frameCriterion[1], kNone);
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(BicolouredSearchScreenTest, TheCursorKeysKnowTheBicolouredRows) {
  struct Case {
    const char* name;
    int row, field;
    const std::string* key;
    int toRow, toField;
  };
  const std::vector<Case> cases{
      {"DownFromThePrintingsToPos", kPrintingRow, 2, &keys::kDown, kPosRow, 1},
      {"UpFromPosToThePrintings", kPosRow, 1, &keys::kUp, kPrintingRow, 2},
      {"DownToTheLowestRow", kOvalTypeRow, 1, &keys::kDown, kOvalCodeRow, 1},
      {"NothingBelowTheLowestRow", kOvalCodeRow, 1, &keys::kDown, kOvalCodeRow, 1},
      {"EndGoesToPos", kValueRow, 2, &keys::kEnd, kPosRow, 1},
      {"TabGoesToTheFrameRow", kOvalCodeRow, 1, &keys::kTab, kFrameRow + 1, 1},
  };
  for (const Case& c : cases) {
    Enter("T", "4ø", "1", "1");
    Field(c.row, c.field);
    Press(*c.key);
    EXPECT_EQ(s.search.cursorRow, c.toRow) << c.name;
    EXPECT_EQ(s.search.cursorField, c.toField) << c.name;
  }
}

// "." is part of an oval code in the OF. row only; elsewhere it clears.
TEST_F(BicolouredSearchScreenTest, ADotIsTypedInTheOvalCodeRowOnly) {
  Enter("T", "4ø", "1", "1");
  Field(kOvalCodeRow, 1);
  Type("1.5");
  EXPECT_EQ(s.criteria.clicheCriterion[1], "1.5");
  Field(kOvalTypeRow, 1);
  Type("1.");
  EXPECT_EQ(s.criteria.typeCriterion[1], kNone);
}

// Enter lists the hits; F1-F3 afterwards change the strip of the next
// search, not the list, which keeps the strip it was searched with. The
// strip keys in the list go to the Pos row.
TEST_F(BicolouredSearchScreenTest, TheListKeepsTheStripItWasSearchedWith) {
  Enter("T", "4ø", "1", "1");
  Press(keys::kF3);
  Press(keys::kEnter);
  ASSERT_GT(s.search.foundCount, 0);
  EXPECT_EQ(s.search.cursorField, kListField);
  EXPECT_EQ(s.search.listStripLength, 3);
  const std::string first = s.search.resultLines.Get(1);
  Press(keys::kF1);
  EXPECT_EQ(s.criteria.stripLength, 1);
  EXPECT_EQ(s.search.listStripLength, 3);
  EXPECT_EQ(s.search.resultLines.Get(1), first);
  EXPECT_EQ(s.search.cursorRow, kPosRow);
  EXPECT_EQ(s.search.cursorField, 1);
}

// The list stays for a visit of the same issue, value and from-printing;
// the same value and printing of another issue start with an empty list.
TEST_F(BicolouredSearchScreenTest, TheListIsKeptForTheSameIssueOnly) {
  Enter("T", "4s", "1", "1");
  Press(keys::kEnter);
  const int32_t found = s.search.foundCount;
  ASSERT_GT(found, 0);
  EXPECT_EQ(Press(keys::kEsc), ScreenId::kStartScreen);
  LeaveSearchScreen(s, ScreenId::kStartScreen);
  s.shell.fromStartScreen = 1;
  EnterBicolouredSearchScreen(s);
  EXPECT_EQ(s.search.foundCount, found);
  s.selection.issueLetter = "A";
  s.shell.fromStartScreen = 1;
  EnterSearchScreen(s);
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.search.foundCount, -1) << "A 4s has a list of its own";
}

// ---------------------------------------------------------------------------
// The hand-overs

// An Iceland value typed here goes back to the single-coloured search with
// issue I, the criteria as they stand; the value's printings from 1 to its
// last.
TEST_F(BicolouredSearchScreenTest, AnIcelandValueGoesBackToTheSingleColouredSearch) {
  Enter("T", "4a", "1", "1", 1);
  s.criteria.typeCriterion[1] = "2";
  Field(kValueRow, 2);
  const int beeps = h.platform.Beeps();
  Press("5");
  EXPECT_EQ(Press("a"), ScreenId::kSearch);
  EXPECT_EQ(h.platform.Beeps(), beeps);
  EXPECT_EQ(s.selection.issueLetter, "I");
  EXPECT_EQ(s.selection.currentValue, "5a");
  EXPECT_EQ(s.search.editText, "5a");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.selection.previousPrinting, s.selection.lastPrinting);
  EXPECT_NE(s.selection.lastPrinting, "0");
  EXPECT_EQ(s.criteria.typeCriterion[1], "2");
}

// Outside the Iceland group 5a is no value of the bicoloured issue.
TEST_F(BicolouredSearchScreenTest, OutsideTheIcelandGroupAnIcelandValueIsUnknown) {
  Enter("T", "4s", "1", "1", 0);
  Field(kValueRow, 2);
  Type("5a");
  EXPECT_EQ(s.selection.issueLetter, "T");
  EXPECT_EQ(s.selection.valueKnown, 0);
}

// 20 øre starts at its first part, printing 1a.
TEST_F(BicolouredSearchScreenTest, TwentyOreStartsAtOneA) {
  Enter("T", "4s", "1", "1");
  Field(kValueRow, 2);
  Type("20\x9b");
  EXPECT_EQ(s.selection.currentValue, "20\x9b");
  EXPECT_EQ(s.selection.currentPrinting, "1a");
  EXPECT_EQ(s.selection.valueKnown, 1);
}

// ---------------------------------------------------------------------------
// The live count

// The count of the bicoloured form is the number of lines Enter then lists,
// for a table of criteria sets; it is drawn in the form's empty row once
// the form was changed.
TEST_F(BicolouredSearchScreenTest, TheLiveCountIsWhatEnterLists) {
  struct Case {
    const char* name;
    const char* value;  // UTF-8
    const char* from;
    const char* to;
    int16_t strip;
    std::function<void(SearchCriteriaState&)> criteria;
  };
  const std::vector<Case> cases{
      {"NoCriteria", "4s", "1", "13", 1, [](SearchCriteriaState&) {}},
      {"FrameTypesOfAPair", "4ø", "1", "130", 2,
       [](SearchCriteriaState& c) {
         c.frameTypeCriterion[1] = "A";
         c.frameTypeCriterion[2] = "B";
       }},
      {"InvertedFrameInAStrip", "4ø", "1", "130", 3,
       [](SearchCriteriaState& c) { c.frameCriterion[2] = "O"; }},
      {"OvalTypeWithUnknownIncluded", "4ø", "1", "130", 1,
       [](SearchCriteriaState& c) {
         c.typeCriterion[1] = "1";
         c.includeUnknownTypes = 1;
       }},
      {"OvalCodeAbsentOnAJoinedPrinting", "50ø", "12", "13", 1,
       [](SearchCriteriaState& c) { c.clicheCriterion[1] = kAbsent; }},
      {"FourSkillingToTwelve", "4s", "1", "12", 1,
       [](SearchCriteriaState& c) { c.columnCriterion[1] = "5"; }},
  };
  for (const Case& c : cases) {
    Enter("T", c.value, c.from, c.to);
    s.criteria.stripLength = c.strip;
    c.criteria(s.criteria);
    const std::optional<int32_t> counted = CountSearchHits(s, kBicolouredSearch);
    ASSERT_TRUE(counted.has_value()) << c.name;
    Press(keys::kEnter);
    EXPECT_EQ(*counted, s.search.foundCount) << c.name;
    EXPECT_GT(s.search.foundCount, 0) << c.name;
  }
}

TEST_F(BicolouredSearchScreenTest, TheLiveCountIsDrawnOnceTheFormChanges) {
  Enter("T", "4ø", "1", "130");
  DrawSearchScreen(s);
  DrawSearchPass(s);
  auto counts = [this] {
    std::vector<std::string> texts;
    for (const test::TextEvent& e : h.log.texts)
      if (e.x == 16 && e.y == 155) texts.push_back(e.text);
    return texts;
  };
  EXPECT_TRUE(counts().empty()) << "nothing changed yet";
  Field(kFrameRow, 1);
  Press("t");
  DrawSearchPass(s);
  ASSERT_FALSE(counts().empty());
  const std::string shown = counts().back();
  Press(keys::kEnter);
  std::string number = shown.substr(0, shown.find(' '));
  std::erase(number, '.');
  EXPECT_EQ(std::stoi(number), s.search.foundCount) << shown;
}

// ---------------------------------------------------------------------------
// Whole lists on the bundled data, as golden text files below
// tests/files/golden/ (UTF-8, one list line a line, trailing blanks
// removed). After an intended change of the search or of the sample data,
// run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*BicolouredListGolden*'
// and read the new lists before committing them.

struct ListCase {
  const char* file;
  const char* value;  // UTF-8
  const char* from;
  const char* to;
  int16_t strip;
  // Per stamp: frame position, RM., OM., OF.
  std::array<const char*, 4> frame, frameType, ovalType, ovalCode;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.file; }

std::string ListText(const SessionState& s) {
  std::string text;
  for (int i = 1; i <= s.search.resultLineCount; ++i) {
    std::string line = cp850::ToUtf8(s.search.resultLines.Get(i));
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

class BicolouredListGolden : public BicolouredSearchScreenTest,
                             public testing::WithParamInterface<ListCase> {};

TEST_P(BicolouredListGolden, MatchesTheList) {
  const ListCase& c = GetParam();
  Enter("T", c.value, c.from, c.to);
  s.criteria.stripLength = c.strip;
  for (size_t k = 1; k <= 3; ++k) {
    s.criteria.frameCriterion[k] = c.frame[k];
    s.criteria.frameTypeCriterion[k] = c.frameType[k];
    s.criteria.typeCriterion[k] = c.ovalType[k];
    s.criteria.clicheCriterion[k] = c.ovalCode[k];
  }
  Press(keys::kEnter);
  ASSERT_GT(s.search.resultLineCount, 0);
  const std::string text = ListText(s);
  const std::filesystem::path golden =
      std::filesystem::path(SKV_SOURCE_DIR) / "tests" / "files" / "golden" / c.file;
  const char* update = std::getenv("SKV_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(golden, std::ios::binary);
    out << text;
  }
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in.good()) << golden << " is missing; SKV_UPDATE_GOLDEN=1 writes it";
  const std::string expected((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(text, expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, BicolouredListGolden,
                         testing::Values(
                             // Every position of one printing, the extra positions included.
                             ListCase{"bicoloured_list_T48s_all.txt",
                                      "48s",
                                      "1",
                                      "1",
                                      1,
                                      {"", kNone, kNone, kNone},
                                      {"", kNone, kNone, kNone},
                                      {"", kNone, kNone, kNone},
                                      {"", kNone, kNone, kNone}},
                             // Pairs of an upright and an inverted frame over every printing of
                             // 50 øre, the joined printing 12-13 among them.
                             ListCase{"bicoloured_list_T50oe_RO.txt",
                                      "50ø",
                                      "1",
                                      "14",
                                      2,
                                      {"", "R", "O", kNone},
                                      {"", kNone, kNone, kNone},
                                      {"", kNone, kNone, kNone},
                                      {"", kNone, kNone, kNone}},
                             // Strips of three by frame type, oval type and oval code over the
                             // printings of 8 skilling.
                             ListCase{"bicoloured_list_T8s_strip.txt",
                                      "8s",
                                      "1",
                                      "4",
                                      3,
                                      {"", kNone, kNone, kNone},
                                      {"", "A", kNone, kNone},
                                      {"", kNone, "1", kNone},
                                      {"", kNone, kNone, "*"}}),
                         [](const testing::TestParamInfo<ListCase>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// ---------------------------------------------------------------------------
// The screen with a result list, drawn by the whole program from the start
// screen: strips of three over every printing of 4 øre, scrolled to the
// lines that show every frame letter (R, "T" lilac, "O" and "U" red), one
// line with a "T" toned down, the live count of the form above the strip
// keys. After an intended change of the screen, the sample data or the
// glyph sets, run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*BicolouredSearchGolden*'
// and look at the new images before committing them.

using test::ScreenGoldenCase;

class BicolouredSearchGolden : public testing::TestWithParam<ScreenGoldenCase> {};

TEST_P(BicolouredSearchGolden, MatchesTheImage) { test::ExpectScreenMatchesGolden(GetParam()); }

constexpr const char* kFrameLettersKeys =
    "F3 type:4o Tab F3 Enter PgDn PgDn PgDn PgDn Up Down Down Down Down Down Down Down Down Down "
    "Del";

INSTANTIATE_TEST_SUITE_P(
    Lists, BicolouredSearchGolden,
    testing::Values(ScreenGoldenCase{"search_T4oe_frames_640x480.png", " 2", kFrameLettersKeys},
                    ScreenGoldenCase{"search_T4oe_frames_960x720.png", " 3", kFrameLettersKeys},
                    ScreenGoldenCase{"search_T4oe_frames_1280x960.png", " 4", kFrameLettersKeys}),
    [](const auto& info) {
      const std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace skv
