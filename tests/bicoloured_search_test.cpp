// The search of the bicoloured issue: the per-stamp tests of frame position,
// frame type ("RM."), oval type ("OM.") and oval code ("OF.") on small
// sections built by our own compiler, the range of 4 skilling, the line of a
// hit and what the collector reads in it, the list's coloured pieces, and the
// frame kinds the search writes into the tables, which every later reader
// must count as before.
#include "search/bicoloured_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "data/frame_kinds.h"
#include "data/text.h"
#include "search/bicoloured_printing_loader.h"
#include "search/result_list.h"
#include "search/search_run.h"
#include "session/session_state.h"
#include "tests/bicoloured_fixture.h"
#include "tests/search_fixture.h"

namespace skv {
namespace {

namespace fcol = frame_column;
using test::Frame;
using test::kInverted;
using test::Oval;

constexpr const char* kNone = "\xfa";    // "·"
constexpr const char* kAbsent = "\xf6";  // "÷"

// One printing of two sheets, setting 1, whose first ten positions show
// every kind of frame, frame type and oval type the tests ask about.
//   position  frame kind  frame type  oval type  oval code
//   A1        (blank)     R3          1          1.1
//   A2        inverted    3           1a         1.2
//   A3        T           3h          1b         1.3
//   A4        U           R4          12         1.4
//   A5        (blank)     A3          12a        1.5
//   A6        (blank)     (none)      2          (none)
//   A7        inverted    R3a         ?          1.7
std::vector<std::string> OnePrinting() {
  return {"T1",
          "F2",
          "R1",
          Oval("A1", "1", "1.1"),
          Oval("A2", "1a", "1.2"),
          Oval("A3", "1b", "1.3"),
          Oval("A4", "12", "1.4"),
          Oval("A5", "12a", "1.5"),
          Oval("A6", "2"),
          Oval("A7", "?", "1.7"),
          "^F"};
}
std::vector<std::string> SettingOne() {
  return {"E1",
          "F2",
          "Q4s1",
          Frame("A1", "R3", "1.1"),
          Frame("A2", "3", "1.2", kInverted),
          Frame("A3", "3h", "1.3", 'T'),
          Frame("A4", "R4", "1.4", 'U'),
          Frame("A5", "A3", "1.5"),
          Frame("A7", "R3a", "1.7", kInverted),
          "^F"};
}

class BicolouredSearchTest : public testing::Test {
 protected:
  void Open(const std::vector<std::string>& printings, const std::vector<std::string>& frames,
            const std::string& value = "4s") {
    fixture_ =
        test::OpenCodePageSections(s, {{"T" + value + "DAT", printings}, {"TRAMDAT", frames}});
    ASSERT_TRUE(fixture_->result.ok);
    test::ChooseRange(s, "T", cp850::ToUtf8(value), "1", "1");
    s.selection.icelandGroup = 0;
    LookUpPrintingSection(s);
    ASSERT_EQ(s.statusCode, 0);
  }

  void Run() { RunSearch(s, kBicolouredSearch); }

  // Characters 8-15 of every hit, without blanks: "A1", "A3-5", "+".
  std::vector<std::string> Hits() const {
    std::vector<std::string> hits;
    for (int i = 1; i < s.search.resultLineCount; ++i)
      hits.emplace_back(TrimBlanks(s.search.resultLines.Get(i).substr(7, 8)));
    return hits;
  }
  // Characters 1-7: the printing of every hit.
  std::vector<std::string> Printings() const {
    std::vector<std::string> printings;
    for (int i = 1; i < s.search.resultLineCount; ++i)
      printings.emplace_back(TrimBlanks(s.search.resultLines.Get(i).substr(0, 7)));
    return printings;
  }

  SessionState s;
  std::unique_ptr<test::DataFixture> fixture_;
};

// ---------------------------------------------------------------------------
// The tests of a stamp

TEST_F(BicolouredSearchTest, EachCriterionOfASingleStamp) {
  struct Case {
    const char* what;
    std::array<std::string, 4> SearchCriteriaState::*criterion;
    std::string text;
    int icelandGroup;
    std::vector<std::string> hits;
  };
  const std::vector<Case> cases{
      // The frame position: "T" only T; a blank kind counts as upright.
      {"frame T", &SearchCriteriaState::frameCriterion, "T", 0, {"A3"}},
      {"frame U", &SearchCriteriaState::frameCriterion, "U", 0, {"A4"}},
      {"frame O", &SearchCriteriaState::frameCriterion, "O", 0, {"A2", "A7"}},
      {"frame R", &SearchCriteriaState::frameCriterion, "R", 0, {"A1", "A5", "A6"}},
      // RM.: outside the Iceland group a single character is the second of
      // the frame type, two characters its beginning.
      {"RM. 3", &SearchCriteriaState::frameTypeCriterion, "3", 0, {"A1", "A5", "A7"}},
      {"RM. R3", &SearchCriteriaState::frameTypeCriterion, "R3", 0, {"A1", "A7"}},
      {"RM. none", &SearchCriteriaState::frameTypeCriterion, kAbsent, 0, {"A6"}},
      {"RM. any",
       &SearchCriteriaState::frameTypeCriterion,
       "*",
       0,
       {"A1", "A2", "A3", "A4", "A5", "A7"}},
      // In the Iceland group the frame types are the setting's own: "3" is
      // 3 and 3h, "3h" (typed "3H") is 3h, and "÷" and "*" keep their sense.
      {"RM. 3 Iceland", &SearchCriteriaState::frameTypeCriterion, "3", 1, {"A2", "A3"}},
      {"RM. 3h Iceland", &SearchCriteriaState::frameTypeCriterion, "3h", 1, {"A3"}},
      {"RM. none Iceland", &SearchCriteriaState::frameTypeCriterion, kAbsent, 1, {"A6"}},
      {"RM. any Iceland",
       &SearchCriteriaState::frameTypeCriterion,
       "*",
       1,
       {"A1", "A2", "A3", "A4", "A5", "A7"}},
      // OM.: the number and the first character, whatever the length.
      {"OM. 12", &SearchCriteriaState::typeCriterion, "12", 0, {"A4", "A5"}},
      {"OM. 1", &SearchCriteriaState::typeCriterion, "1", 0, {"A1", "A2", "A3"}},
      {"OM. 2", &SearchCriteriaState::typeCriterion, "2", 0, {"A6"}},
      // OF.: the code itself, or none.
      {"OF. 1.3", &SearchCriteriaState::clicheCriterion, "1.3", 0, {"A3"}},
      {"OF. none", &SearchCriteriaState::clicheCriterion, kAbsent, 0, {"A6"}},
  };
  Open(OnePrinting(), SettingOne());
  for (const Case& c : cases) {
    ResetCriteria(s);
    s.selection.icelandGroup = c.icelandGroup;
    (s.criteria.*c.criterion)[1] = c.text;
    // Only the positions with data: the sheet's other positions have no
    // frame type and no oval, and an upright frame.
    s.criteria.columnCriterion[1] = kNone;
    Run();
    std::vector<std::string> hits = Hits();
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [](const std::string& h) {
                                return h.size() < 2 || h[0] != 'A' || NumericValue(h.substr(1)) > 7;
                              }),
               hits.end());
    EXPECT_EQ(hits, c.hits) << c.what;
  }
}

// An unknown oval type passes an OM. criterion by "&": Incl. lets it
// through, Excl. keeps it out.
TEST_F(BicolouredSearchTest, AnUnknownOvalTypeGoesByIncl) {
  Open(OnePrinting(), SettingOne());
  s.criteria.typeCriterion[1] = "3";
  s.criteria.columnCriterion[1] = "7";
  s.criteria.includeUnknownTypes = 1;
  Run();
  EXPECT_EQ(Hits(), std::vector<std::string>{"A7"});
  s.criteria.includeUnknownTypes = 0;
  Run();
  EXPECT_TRUE(Hits().empty());
}

// A strip of three: every stamp's criteria, the last frame position of the
// third stamp included.
TEST_F(BicolouredSearchTest, AStripOfThreeAsksEveryStamp) {
  Open(OnePrinting(), SettingOne());
  s.criteria.stripLength = 3;
  s.criteria.frameCriterion[1] = "R";
  s.criteria.frameCriterion[2] = "O";
  s.criteria.typeCriterion[3] = "1";
  Run();
  EXPECT_EQ(Hits(), std::vector<std::string>{"A1-3"});
  s.criteria.frameCriterion[3] = "U";
  Run();
  EXPECT_TRUE(Hits().empty());
}

// 4 skilling to printing 12 is every printing after the from-printing but
// 13; to 11 is the range as typed.
TEST_F(BicolouredSearchTest, FourSkillingToTwelveIsEveryPrintingButThirteen) {
  std::vector<std::string> printings;
  for (int n = 1; n <= 14; ++n) {
    printings.push_back("T" + std::to_string(n));
    printings.push_back("F1");
    printings.push_back("R1");
    printings.push_back(Oval("1", "1", "1.1"));
  }
  printings.push_back("^F");
  Open(printings, SettingOne());
  s.criteria.columnCriterion[1] = "1";
  s.criteria.typeCriterion[1] = "1";
  s.selection.currentPrinting = "10";
  s.selection.previousPrinting = "12";
  Run();
  EXPECT_EQ(Printings(), (std::vector<std::string>{"4s10", "4s11", "4s12", "4s14"}));
  s.selection.previousPrinting = "11";
  Run();
  EXPECT_EQ(Printings(), (std::vector<std::string>{"4s10", "4s11"}));
}

// The frame kinds are written as the form names them before a printing is
// searched; every reader of a frame's kind counts the same frames as before,
// and the setting's own frames never see the letters.
TEST_F(BicolouredSearchTest, TheWrittenFrameLettersCountAsTheDatasKinds) {
  Open(OnePrinting(), SettingOne());
  LoadChosenPrinting(s, kBicolouredPrintings, {});
  std::vector<FrameKind> before;
  for (int p = 1; p <= 200; ++p)
    before.push_back(FrameKindOf(s.printing.auxPositionTable.Get(p, fcol::kKind)));
  const FrameTable setting = s.printing.settingFrames;
  Run();
  EXPECT_EQ(s.printing.auxPositionTable.Get(1, fcol::kKind), "R");
  EXPECT_EQ(s.printing.auxPositionTable.Get(2, fcol::kKind), "O");
  EXPECT_EQ(s.printing.auxPositionTable.Get(3, fcol::kKind), "T");
  EXPECT_EQ(s.printing.auxPositionTable.Get(6, fcol::kKind), "R");
  int inverted = 0;
  for (int p = 1; p <= 200; ++p) {
    const FrameKind kind = FrameKindOf(s.printing.auxPositionTable.Get(p, fcol::kKind));
    EXPECT_EQ(kind, before[static_cast<size_t>(p - 1)]) << p;
    inverted += IsInverted(kind) ? 1 : 0;
  }
  EXPECT_EQ(inverted, 3) << "A2, A7 and the thick A4";
  EXPECT_EQ(s.printing.settingFrames, setting);
  // The sheet view's load of the same printing afterwards finds the frames
  // shown already and counts them as before.
  LoadChosenPrinting(s, kBicolouredPrintings, {});
  EXPECT_TRUE(IsInverted(FrameKindOf(s.printing.auxPositionTable.Get(2, fcol::kKind))));
  EXPECT_EQ(FrameKindOf(s.printing.auxPositionTable.Get(1, fcol::kKind)), FrameKind::kUpright);
}

// ---------------------------------------------------------------------------
// The line

TEST_F(BicolouredSearchTest, TheLineOfAStripOfThree) {
  Open(OnePrinting(), SettingOne());
  s.criteria.stripLength = 3;
  s.criteria.frameCriterion[1] = "T";
  Run();
  ASSERT_EQ(s.search.foundCount, 1);
  const std::string& line = s.search.resultLines.Get(1);
  ASSERT_EQ(line.size(), kResultLineSlot);
  // 1-15 printing and position, 16-18 frame kinds, 20-31 frame types,
  // 32-40 oval types, 41-55 oval codes.
  EXPECT_EQ(line.substr(0, 15), "4s1    A3-5    ");
  EXPECT_EQ(line.substr(15, 4), "TUR ");
  EXPECT_EQ(line.substr(19, 12), " 3h-R4 -A3  ");
  EXPECT_EQ(line.substr(31, 9), "1b-12-12a");
  EXPECT_EQ(line.substr(40, 15), " 1.3-1.4 -1.5  ");
}

// An uncertain frame in the strip marks the position part with "?"; extra
// positions are "+" without a number; one sheet has no letter.
TEST_F(BicolouredSearchTest, PositionPartsOfTheLine) {
  Open({"T1", "X0", "F1", "R1", Oval("1", "1", "1.1"), Oval("2", "1", "1.2"),
        Oval("+1", "3", "9.1", ' ', ' ', 'x'), Oval("+2", "4", "9.2"), "^F"},
       {"E1", "F1", "Q4s1", Frame("2", "R3", "1.2", ' ', '?'), "^F"});
  s.criteria.typeCriterion[1] = "1";
  struct Case {
    int16_t strip;
    std::string column;
    std::vector<std::string> hits;
  };
  for (const Case& c : {Case{1, "1", {"1"}}, Case{1, "2", {"2?"}}, Case{2, "1", {"1-2?"}}}) {
    s.criteria.stripLength = c.strip;
    s.criteria.columnCriterion[1] = c.column;
    Run();
    EXPECT_EQ(Hits(), c.hits) << c.column;
  }
  s.criteria.stripLength = 1;
  s.criteria.columnCriterion[1] = kNone;
  s.criteria.typeCriterion[1] = "3";
  Run();
  EXPECT_EQ(Hits(), std::vector<std::string>{"+"});
  // A loose stamp has no frame of the setting: no frame letter, no frame
  // type, upright to the frame position test; and its mark and label, kept
  // where the frames of the sheets are, stay as the sheet view shows them.
  const std::string& line = s.search.resultLines.Get(1);
  EXPECT_EQ(line.substr(15, 16), std::string(7, ' ') + "-   -    ");
  EXPECT_EQ(s.printing.auxPositionTable.Get(201, aux_column::kExtraMark), "x");
  EXPECT_EQ(s.printing.auxPositionTable.Get(201, aux_column::kExtraLabel), "1");
  EXPECT_EQ(s.printing.auxPositionTable.Get(202, aux_column::kExtraMark), " ")
      << "no upright frame letter in an extra position's mark";
  s.criteria.frameCriterion[1] = "R";
  Run();
  EXPECT_EQ(Hits(), std::vector<std::string>{"+"});
  s.criteria.frameTypeCriterion[1] = "*";
  Run();
  EXPECT_TRUE(Hits().empty());
}

// Value and printing in seven places: a joined printing as the collectors
// list it, without its dash when that does not fit ("50ø1213"), and the
// alternative pass's ">" always kept, in the value's place where the line
// has no other (the form above the list names the value).
TEST(BicolouredPrintingText, TheCollectorReadsThePrintingAndTheMark) {
  struct Case {
    const char* value;
    const char* printing;
    bool alternative;
    const char* text;
  };
  const std::vector<Case> cases{
      {"4s", "1", false, "4s1"},
      {"4s", "1", true, "4s1>"},
      {"4\x9b", "113", true,
       "4\x9b"
       "113>"},
      {"4\x9b", "96-97", false,
       "4\x9b"
       "96-97"},
      {"4\x9b", "96-97", true, "96-97>"},
      {"4\x9b", "101-102", false,
       "4\x9b"
       "101-2"},
      {"4\x9b", "101-102", true, "101-2>"},
      {"8\x9b", "9b-10", false,
       "8\x9b"
       "9b-10"},
      {"8\x9b", "9b-10", true, "9b-10>"},
      {"50\x9b", "12-13", false,
       "50\x9b"
       "1213"},
      {"50\x9b", "12-13", true, "12-13>"},
      {"4s", "2-3", true, "4s2-3>"},
  };
  for (const Case& c : cases) {
    const std::string text = BicolouredPrintingText(c.value, c.printing, c.alternative);
    EXPECT_EQ(text, c.text) << cp850::ToUtf8(c.value) << c.printing << c.alternative;
    EXPECT_LE(text.size(), 7u);
    EXPECT_EQ(text.back() == '>', c.alternative) << cp850::ToUtf8(c.value) << c.printing;
  }
}

// A hit of the alternative pass carries its ">" on a printing whose name
// fills the seven places.
TEST_F(BicolouredSearchTest, AnAlternativeHitOfAJoinedPrintingIsMarked) {
  Open({"T12-13", "F2", "R1", Oval("A1", "3/4", "7/8"), "^F"}, SettingOne(), "50\x9b");
  s.selection.currentPrinting = "12";
  s.selection.previousPrinting = "13";
  s.criteria.typeCriterion[1] = "4";
  Run();
  ASSERT_EQ(s.search.foundCount, 1);
  const std::string& line = s.search.resultLines.Get(1);
  EXPECT_EQ(line.substr(0, 7), "12-13> ");
  EXPECT_EQ(line.substr(31, 9), " 4-  -   ");
  EXPECT_EQ(line.substr(40, 4), "   8");
}

// An oval type of three characters keeps its letter: it takes the dash
// behind it, and the next type still reads apart.
TEST_F(BicolouredSearchTest, OvalTypesOfThreeCharacters) {
  Open({"T1", "F2", "R1", Oval("A1", "12a"), Oval("A2", "1b"), Oval("A3", "12a"), Oval("A4", "2"),
        "^F"},
       SettingOne());
  s.criteria.stripLength = 3;
  struct Case {
    std::string column;
    std::string ovalTypes;
  };
  for (const Case& c : {Case{"1", "12a1b-12a"}, Case{"2", "1b-12a2  "}}) {
    s.criteria.columnCriterion[1] = c.column;
    s.criteria.typeCriterion[3] = c.column == "1" ? "12" : "2";
    Run();
    ASSERT_EQ(s.search.foundCount, 1) << c.column;
    EXPECT_EQ(s.search.resultLines.Get(1).substr(31, 9), c.ovalTypes) << c.column;
  }
}

// ---------------------------------------------------------------------------
// The list's pieces

struct Drawn {
  std::string text;
  int column;
  Palette colour;
};
std::vector<Drawn> PiecesOf(const SessionState& s, const std::string& line, bool active) {
  std::array<ListPiece, kMaxListPieces> pieces;
  const size_t n = BicolouredLinePieces(s, line, active, pieces);
  std::vector<Drawn> drawn;
  for (size_t i = 0; i < n; ++i)
    drawn.push_back({std::string(pieces[i].text), pieces[i].column, pieces[i].colour});
  return drawn;
}

// What the list shows of the line at a text column, and in which colour.
Drawn At(const std::vector<Drawn>& drawn, int column) {
  for (const Drawn& d : drawn)
    if (d.column == column) return d;
  return {"(none)", column, Palette::kBackground};
}

TEST(BicolouredLinePieces, FrameLettersInTheirColoursAndTonedDownInGrey) {
  SessionState s;
  std::string line(kResultLineSlot, ' ');
  line.replace(0, 15, "4s1   A3-5     ");
  line.replace(15, 3, "TUO");
  line.replace(19, 12, " 3h-R4 -A3  ");
  line.replace(31, 9, " ?-12-1b ");
  line.replace(40, 15, " 1.3-1.4 -1.5  ");
  s.search.listStripLength = 3;
  const std::vector<Drawn> shown = PiecesOf(s, line, true);
  EXPECT_EQ(At(shown, 27).text, "4s1   A3-5     ");
  // Characters 16-18 at columns 42-44; character 19 is not written.
  EXPECT_EQ(At(shown, 42).text, "T");
  EXPECT_EQ(At(shown, 42).colour, Palette::kLilac);
  EXPECT_EQ(At(shown, 43).colour, Palette::kRed);
  EXPECT_EQ(At(shown, 44).colour, Palette::kRed);
  EXPECT_EQ(At(shown, 45).text, " 3h");
  EXPECT_EQ(At(shown, 57).text, " ?");
  EXPECT_EQ(At(shown, 57).colour, Palette::kGreen) << "an unknown oval type";
  EXPECT_EQ(At(shown, 60).text, "12");
  EXPECT_EQ(At(shown, 60).colour, Palette::kGrey);
  for (const Drawn& d : shown) {
    if (d.text == "T" || d.text == "O" || d.text == "U" || d.text == " ?") continue;
    EXPECT_EQ(d.colour, Palette::kGrey) << d.column;
  }
  // Toned down: every piece grey, the frame letters and the unknown oval
  // type included.
  for (const Drawn& d : PiecesOf(s, line, false))
    EXPECT_EQ(d.colour, Palette::kLightGrey) << d.column << " " << d.text;
}

// The stamps beyond the strip that filled the list are not seen: their
// frame letter is a blank, their other pieces are drawn in the background.
TEST(BicolouredLinePieces, StampsBeyondTheSearchedStripAreInvisible) {
  SessionState s;
  std::string line(kResultLineSlot, ' ');
  line.replace(0, 15, "4s1   A3       ");
  line.replace(15, 3, "TUO");
  line.replace(19, 12, " 3h-R4 -A3  ");
  line.replace(31, 9, "1b-12-12a");
  line.replace(40, 15, " 1.3-1.4 -1.5  ");
  s.search.listStripLength = 1;
  s.criteria.stripLength = 3;  // F3 after the search changes nothing
  for (const bool active : {true, false}) {
    const std::vector<Drawn> shown = PiecesOf(s, line, active);
    EXPECT_EQ(At(shown, 43).text, " ");
    EXPECT_EQ(At(shown, 44).text, " ");
    EXPECT_NE(At(shown, 45).colour, Palette::kBackground);
    for (const int hidden : {48, 52, 59, 60, 62, 63, 70, 75}) {
      EXPECT_EQ(At(shown, hidden).colour, Palette::kBackground) << hidden << " " << active;
    }
    EXPECT_NE(At(shown, 57).colour, Palette::kBackground);
    EXPECT_NE(At(shown, 66).colour, Palette::kBackground);
  }
}

}  // namespace
}  // namespace skv
