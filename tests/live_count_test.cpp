// The live count of the search form: after every change of a criterion, the
// strip, "&" or the printing range the screen shows how many lines Enter
// would list. The count is checked against the list Enter then makes, on
// the bundled data; it must leave the session exactly as it found it, give
// way to a key that was typed meanwhile, and stay away from a visit that
// changes nothing in the form.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/search_run.h"
#include "search/search_screen.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/search_fixture.h"

namespace skv {
namespace {

using test::TextEvent;

TEST(LiveCountText, ReadsAsDanish) {
  struct Case {
    int32_t hits;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {0, "Ingen mulige positioner"},
           {1, "1 mulig position"},
           {2, "2 mulige positioner"},
           {999, "999 mulige positioner"},
           {1000, "1.000 mulige positioner"},
           {1444, "1.444 mulige positioner"},
           {16540, "16.540 mulige positioner"},
           {25999, "25.999 mulige positioner"},
       })
    EXPECT_EQ(LiveCountText(c.hits), c.text) << c.hits;
}

// A session on the bundled data on the search screen, entered from the
// start screen with the range given.
class LiveCountTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.UseBundledData()); }

  void Enter(const std::string& issue, const std::string& valueUtf8, const std::string& from,
             const std::string& to, int16_t strip = 1) {
    test::ChooseRange(s, issue, valueUtf8, from, to);
    s.criteria.stripLength = strip;
    s.shell.fromStartScreen = 1;
    EnterSearchScreen(s);
    DrawSearchScreen(s);
    DrawSearchPass(s);
  }

  // Keys as the key loop takes them: each handled, then the pass drawn.
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      HandleSearchKey(s, key);
      DrawSearchPass(s);
    }
  }

  // The texts drawn at the live count's place.
  std::vector<std::string> CountTexts() const {
    std::vector<std::string> texts;
    for (const TextEvent& e : h.log.texts)
      if (e.x == 16 && e.y == 155) texts.push_back(e.text);
    return texts;
  }

  test::HeadlessSession h{2};
  SessionState& s = h.s;
};

std::vector<std::string> Typed(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// From the value field: Down is the from-printing, Down again the Pos row,
// then M. and C.
const std::vector<std::string> kToPos{keys::kDown, keys::kDown};
const std::vector<std::string> kToType{keys::kDown, keys::kDown, keys::kDown};
const std::vector<std::string> kToCliche{keys::kDown, keys::kDown, keys::kDown, keys::kDown};

struct CountCase {
  const char* name;
  const char* issue;
  const char* value;  // UTF-8
  const char* from;
  const char* to;
  int16_t strip;
  std::vector<std::string> keys;
  bool none = false;  // the criteria leave nothing
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class LiveCountEqualsTheList : public LiveCountTest,
                               public testing::WithParamInterface<CountCase> {};

// The count shown after the keys is the number of lines Enter then lists,
// and Enter lists them with the closing line behind.
TEST_P(LiveCountEqualsTheList, AfterTheKeys) {
  const CountCase& c = GetParam();
  Enter(c.issue, c.value, c.from, c.to, c.strip);
  Keys(c.keys);
  const LiveCountState& count = s.search.liveCount;
  ASSERT_TRUE(count.shown);
  ASSERT_TRUE(count.hits.has_value());
  ASSERT_FALSE(CountTexts().empty());
  EXPECT_EQ(CountTexts().back(), LiveCountText(*count.hits));
  if (c.none) {
    EXPECT_EQ(*count.hits, 0);
  } else {
    EXPECT_GT(*count.hits, 0) << "a case that finds nothing shows nothing of the rules";
  }

  const int32_t shown = *count.hits;
  HandleSearchKey(s, keys::kEnter);
  EXPECT_EQ(s.search.foundCount, shown);
  EXPECT_EQ(s.search.resultLineCount, shown + 1);
  EXPECT_EQ(s.search.resultLines.Get(shown + 1), ClosingResultLine());
  // Counted again for the form as Enter left it, and a second Enter lists
  // that (the same, but for A4s, whose from-printing Enter exchanges).
  DrawSearchPass(s);
  ASSERT_TRUE(count.hits.has_value());
  const int32_t again = *count.hits;
  HandleSearchKey(s, keys::kEnter);
  EXPECT_EQ(s.search.foundCount, again);
}

// V 5 øre has 61 printings of one to four sheets with second readings,
// uncertain and supplement positions; V 20 øre lettered printings; A 4s the
// printings 2 and 3 that Enter exchanges; P 4s the range 1-5 that reads
// printing 6.
INSTANTIATE_TEST_SUITE_P(
    BundledData, LiveCountEqualsTheList,
    testing::Values(
        CountCase{"NoCriteria", "V", "5\xc3\xb8", "1", "61", 2, {keys::kF1}},
        CountCase{"AColumn", "V", "5\xc3\xb8", "1", "61", 1, Then(kToPos, Typed("3"))},
        CountCase{"TopRow", "V", "5\xc3\xb8", "1", "61", 1, Then(kToPos, Typed("o"))},
        CountCase{"ATypeUnknownTypesExcluded", "V", "5\xc3\xb8", "1", "61", 1,
                  Then(kToType, Typed("2"))},
        CountCase{"ATypeUnknownTypesIncluded", "V", "5\xc3\xb8", "1", "61", 1,
                  Then(kToType, Typed("2&"))},
        CountCase{"ClicheMustBeAbsent", "V", "5\xc3\xb8", "1", "61", 1,
                  Then(kToCliche, Typed("-"))},
        CountCase{"APair", "V", "5\xc3\xb8", "1", "61", 1,
                  Then(Then(kToType, {keys::kF2, keys::kRight}), Typed("2"))},
        CountCase{"AStripOfThree", "V", "5\xc3\xb8", "1", "61", 3,
                  Then(Then(Then(kToType, Typed("2")), {keys::kRight}), Typed("*"))},
        CountCase{"AClicheNumber", "V", "5\xc3\xb8", "1", "61", 1, Then(kToCliche, Typed("1.44"))},
        CountCase{"ARangeOfOnePrinting", "V", "5\xc3\xb8", "1", "61", 1,
                  Then({keys::kDown}, Typed("7"))},
        CountCase{"ToPrintingTyped", "V", "5\xc3\xb8", "1", "1", 1,
                  Then({keys::kDown, keys::kRight}, Typed("9"))},
        CountCase{"LetteredPrintings", "V", "20\xc3\xb8", "1", "39", 1, Then(kToType, Typed("1"))},
        CountCase{"PrintingsEnterExchanges", "A", "4s", "3", "3", 1, Then(kToPos, Typed("5"))},
        CountCase{"PrintingSixReadWithFive", "P", "4s", "1", "5", 1, Then(kToPos, Typed("2"))},
        CountCase{"NothingLeft", "V", "5\xc3\xb8", "1", "61", 1, Then(kToCliche, Typed("9.99")),
                  true},
        CountCase{"AValueTyped", "A", "2s", "1", "7", 1, Typed("16s")}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Lines(const SessionState& s, int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(s.search.resultLines.Get(i));
  return lines;
}

template <typename Table>
std::vector<std::string> Cells(const Table& table) {
  std::vector<std::string> cells;
  for (int row = 0; row < kPositionRows; ++row)
    for (int column = 0; column < 6; ++column) cells.push_back(table.Get(row, column));
  return cells;
}

// The count changes nothing: the list and its toned-down lines, the form,
// the loader's tables and where its pass stands, the section found last.
// Enter after it lists exactly what Enter lists without it.
TEST_F(LiveCountTest, LeavesTheSessionAsItFoundIt) {
  Enter("V", "5\xc3\xb8", "1", "61");
  Keys(Then(kToType, Typed("2")));
  HandleSearchKey(s, keys::kEnter);
  DrawSearchPass(s);
  HandleSearchKey(s, keys::kDel);
  const std::vector<std::string> lines = Lines(s, 400);
  const std::vector<std::string> table = Cells(s.printing.positionTable);
  const std::vector<std::string> aux = Cells(s.printing.auxPositionTable);
  const int32_t readPos = s.printing.printingReadPos;
  const std::string loaded = s.printing.loadedPrintingText;
  const int32_t sectionStart = s.data.sectionStart;
  const int32_t found = s.search.foundCount;

  // A pair with type 2 on the first stamp is counted.
  Keys({keys::kLeft, keys::kF2});
  ASSERT_TRUE(s.search.liveCount.hits.has_value());
  EXPECT_NE(*s.search.liveCount.hits, found);
  EXPECT_EQ(Lines(s, 400), lines);
  EXPECT_EQ(s.search.resultLineActive.Get(1), 0) << "the toned-down line stays toned down";
  EXPECT_EQ(s.search.foundCount, found);
  EXPECT_EQ(Cells(s.printing.positionTable), table);
  EXPECT_EQ(Cells(s.printing.auxPositionTable), aux);
  EXPECT_EQ(s.printing.printingReadPos, readPos);
  EXPECT_EQ(s.printing.loadedPrintingText, loaded);
  EXPECT_EQ(s.data.sectionStart, sectionStart);
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.selection.previousPrinting, "61");

  // Enter lists what a session that never counted lists.
  HandleSearchKey(s, keys::kEnter);
  test::HeadlessSession other{2};
  ASSERT_TRUE(other.UseBundledData());
  test::ChooseRange(other.s, "V", "5\xc3\xb8", "1", "61");
  other.s.criteria.stripLength = 2;
  other.s.criteria.typeCriterion[1] = "2";
  RunSearch(other.s);
  ASSERT_EQ(s.search.foundCount, other.s.search.foundCount);
  for (int i = 1; i <= s.search.resultLineCount; ++i)
    ASSERT_EQ(s.search.resultLines.Get(i), other.s.search.resultLines.Get(i)) << i;
}

// Between the count's own steps nothing else moves either: the file
// position a reader left and the status register.
TEST_F(LiveCountTest, PutsBackTheFilePositionAndTheStatus) {
  test::ChooseRange(s, "V", "5\xc3\xb8", "1", "61");
  s.data.file.Seek(1234);
  s.statusCode = 91;
  ASSERT_EQ(CountSearchHits(s, kSingleColouredSearch), 16540);
  EXPECT_EQ(s.data.file.Position(), 1234);
  EXPECT_EQ(s.statusCode, 91);
  EXPECT_EQ(s.search.foundCount, -1);
  EXPECT_TRUE(s.printing.loadedValue.empty()) << "the section is not even taken as looked up";
}

// A printing exchanged by Enter (A4s 3 is searched as 2) is exchanged for
// the count alone: the form keeps what the user typed.
TEST_F(LiveCountTest, TheExchangeOfPrintingsStaysOutOfTheForm) {
  Enter("A", "4s", "1", "12");
  Keys(Then({keys::kDown}, Typed("3")));
  EXPECT_EQ(s.selection.currentPrinting, "3");
  ASSERT_TRUE(s.search.liveCount.hits.has_value());
  const int32_t counted = *s.search.liveCount.hits;
  HandleSearchKey(s, keys::kEnter);
  EXPECT_EQ(s.selection.currentPrinting, "2") << "Enter's own exchange";
  EXPECT_EQ(s.search.foundCount, counted);
}

// Every change of the form is counted: the strip, "&", the range, a
// criterion, Tab; moving about and keys that change nothing are not.
TEST_F(LiveCountTest, EveryChangeOfTheFormIsCounted) {
  Enter("V", "5\xc3\xb8", "1", "61");
  // Whether the keys made the count take the form again.
  auto counted = [this](const std::vector<std::string>& keys) {
    const std::string before = s.search.liveCount.countedFor;
    Keys(keys);
    return s.search.liveCount.countedFor != before;
  };
  EXPECT_FALSE(counted({keys::kDown, keys::kDown, keys::kDown, keys::kUp}));
  EXPECT_FALSE(counted({keys::kF1})) << "the strip was a single stamp already";
  EXPECT_TRUE(CountTexts().empty()) << "nothing changed yet";
  EXPECT_TRUE(counted({keys::kF2}));
  const int32_t pairs = *s.search.liveCount.hits;
  EXPECT_TRUE(counted({keys::kF3}));
  EXPECT_LT(*s.search.liveCount.hits, pairs);
  EXPECT_TRUE(counted(Typed("2")));
  const int32_t typed = *s.search.liveCount.hits;
  EXPECT_TRUE(counted(Typed("&")));
  EXPECT_GE(*s.search.liveCount.hits, typed) << "unknown types let in";
  EXPECT_TRUE(counted({keys::kTab}));
  EXPECT_TRUE(counted({"T", "4"}));
  EXPECT_FALSE(counted({keys::kUp, keys::kDown, keys::kRight, keys::kLeft}));
}

// Typing a value key by key: no count while the value does not exist (Enter
// would only beep), the count once it does.
TEST_F(LiveCountTest, AValueThatDoesNotExistHasNoCount) {
  Enter("V", "5\xc3\xb8", "1", "61");
  Keys({"1"});  // "1" is no value of issue V
  EXPECT_TRUE(s.search.liveCount.shown);
  EXPECT_FALSE(s.search.liveCount.hits.has_value());
  EXPECT_FALSE(s.search.liveCount.pending);
  Keys({"0", "o"});  // 10 øre
  ASSERT_TRUE(s.search.liveCount.hits.has_value());
  EXPECT_GT(*s.search.liveCount.hits, 0);
  EXPECT_EQ(CountTexts().back(), LiveCountText(*s.search.liveCount.hits));
}

// A visit that changes nothing in the form draws nothing of the count:
// searching, paging, toning down and moving about.
TEST_F(LiveCountTest, AVisitThatChangesNothingShowsNoCount) {
  Enter("V", "5\xc3\xb8", "1", "61");
  Keys({keys::kEnter, keys::kPgDn, keys::kDel, keys::kLeft, keys::kDown, keys::kEnter, keys::kEnd,
        keys::kF1});
  EXPECT_FALSE(s.search.liveCount.shown);
  EXPECT_TRUE(CountTexts().empty());
  EXPECT_EQ(s.search.foundCount, 16540);
}

// The count gives way to a key typed meanwhile: nothing is shown then, and
// the count is taken when typing pauses.
TEST_F(LiveCountTest, GivesWayToAWaitingKey) {
  Enter("V", "5\xc3\xb8", "1", "61");
  h.platform.keyWaiting = true;
  Keys(Then(kToType, Typed("2")));
  EXPECT_TRUE(s.search.liveCount.shown);
  EXPECT_TRUE(s.search.liveCount.pending);
  EXPECT_FALSE(s.search.liveCount.hits.has_value());
  EXPECT_TRUE(CountTexts().empty());
  EXPECT_EQ(s.selection.currentPrinting, "1") << "given up without a trace";
  EXPECT_EQ(s.search.foundCount, -1);

  h.platform.keyWaiting = false;
  DrawSearchPass(s);
  ASSERT_TRUE(s.search.liveCount.hits.has_value());
  EXPECT_FALSE(s.search.liveCount.pending);
  EXPECT_EQ(CountTexts().back(), LiveCountText(*s.search.liveCount.hits));
}

// The widest count stays inside the form, before the bar, at every window
// size; the count is drawn in its own grey.
TEST_F(LiveCountTest, TheWidestCountEndsBeforeTheBar) {
  for (const int scale : {2, 3, 4}) {
    h.Rescale(scale);
    Enter("V", "5\xc3\xb8", "1", "61");
    s.search.liveCount = {true, false, "", 25999};
    DrawSearchPass(s);
    const Surface& surface = h.platform.GetSurface();
    const uint32_t grey = ToXrgb(PaletteColour(s.screen, Palette::kMidGrey));
    const int top = 144 * scale / 2;
    const int bottom = 160 * scale / 2;
    const int bar = 192 * scale / 2;
    int inked = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < surface.Width(); ++x) {
        if (surface.PixelAt(x, y) != grey) continue;
        ++inked;
        EXPECT_LT(x, bar) << "scale " << scale << " at " << x << "," << y;
      }
    }
    EXPECT_GT(inked, 0) << "scale " << scale;
  }
}

}  // namespace
}  // namespace skv
