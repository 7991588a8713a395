// The result list: its status line for every count, the coloured pieces of
// a line, what is drawn where, and scrolling and toning down with the keys
// of the search screen.
#include "search/result_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "search/search_run.h"
#include "search/search_screen.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::RecordingLog;
using test::TextEvent;

// A list of n hits of one printing and its closing line, as a search leaves it.
void FillList(SessionState& s, int hits) {
  SearchResultState& r = s.search;
  r.resultLines.Fill(std::string(kResultLineSlot, ' '));
  r.resultLineActive.Fill(1);
  for (int i = 1; i <= hits; ++i) {
    std::string line = "2s1     " + std::to_string(i);
    line.resize(kResultLineSlot, ' ');
    r.resultLines.At(i, s.statusCode) = line;
  }
  r.foundCount = hits;
  r.resultLineCount = hits + 1;
  r.resultLines.At(hits + 1, s.statusCode) = ClosingResultLine();
  r.listScroll = 0;
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

std::string Padded(std::string text) {
  text.resize(54, ' ');
  return text;
}

TEST(ResultStatusLine, ByCountAndScroll) {
  SessionState s;
  // Before any search the line stays empty.
  EXPECT_EQ(ResultStatusLine(s), std::string(54, ' '));

  FillList(s, 0);
  EXPECT_EQ(ResultStatusLine(s), Padded(" Ingen fundet"));

  // 23 hits fit with the closing line on one page and a line more: no
  // paging hints.
  FillList(s, 23);
  EXPECT_EQ(ResultStatusLine(s), Padded(" 23 fundet" + Blanks(33) + "Del Nedton"));

  FillList(s, 50);
  EXPECT_EQ(ResultStatusLine(s),
            Padded(" 50 fundet" + Blanks(21) + "PgDn N\x91ste" + Blanks(2) + "Del Nedton"));
  s.search.listScroll = 20;
  EXPECT_EQ(ResultStatusLine(s), Padded(" 50 fundet" + Blanks(4) +
                                        "PgUp Foreg\x86"
                                        "ende" +
                                        Blanks(2) + "PgDn N\x91ste" + Blanks(2) + "Del Nedton"));
  s.search.listScroll = 28;  // the last page
  EXPECT_EQ(ResultStatusLine(s), Padded(" 50 fundet" + Blanks(4) +
                                        "PgUp Foreg\x86"
                                        "ende" +
                                        Blanks(14) + "Del Nedton"));

  FillList(s, 12345);
  EXPECT_EQ(ResultStatusLine(s).substr(0, 14), " 12345 fundet ");

  // While a search runs: the running count.
  s.printing.searchInProgress = 1;
  s.search.foundCount = 7;
  EXPECT_EQ(ResultStatusLine(s), Padded(" S\x9bger  7 fundet"));
}

TEST(ResultStatusLine, FullListSaysSo) {
  SessionState s;
  FillList(s, kResultLineCapacity - 1);
  s.search.capacityReached = true;
  const std::string line = ResultStatusLine(s);
  EXPECT_EQ(line, Padded(" 25999 fundet (listen er fuld)" + Blanks(1) + "PgDn N\x91ste" +
                         Blanks(2) + "Del Nedton"));
  EXPECT_EQ(line.size(), 54u);
  s.search.listScroll = kResultLineCapacity - kListRows;
  EXPECT_EQ(ResultStatusLine(s),
            Padded(" 25999 fundet (listen er fuld)" + Blanks(13) + "Del Nedton"));
}

TEST(ResultLinePieces, ColoursOfUnknownTypesAndTonedDownLines) {
  // A strip of three whose second stamp has type "?".
  std::string line = std::string(
                         "5\x9b"
                         "12   ") +
                     " 37-39  " + "  2-?  -3   " + " 1.5-1.6 -1.7";
  const std::array<ResultPiece, 5> normal = ResultLinePieces(line, true);
  const std::vector<std::string> texts{
      "5\x9b"
      "12    37-39  ",
      "  2-", "?  -", "3   ", " 1.5-1.6 -1.7   "};
  const std::vector<int> columns{27, 42, 46, 50, 54};
  const std::vector<int> entries{8, 8, 2, 8, 8};
  for (size_t i = 0; i < normal.size(); ++i) {
    EXPECT_EQ(normal[i].text, texts[i]) << i;
    EXPECT_EQ(normal[i].column, columns[i]) << i;
    EXPECT_EQ(static_cast<int>(normal[i].colour), entries[i]) << i;
  }
  // The first stamp's type is right-aligned: its "?" is character 18.
  line.replace(15, 3, "  ?");
  EXPECT_EQ(ResultLinePieces(line, true)[1].colour, Palette::kGreen);
  for (const ResultPiece& piece : ResultLinePieces(line, false))
    EXPECT_EQ(piece.colour, Palette::kLightGrey);
  // An empty slot is a blank line.
  EXPECT_EQ(ResultLinePieces("", true)[0].text, std::string(15, ' '));
}

class ResultListDrawing : public testing::Test {
 protected:
  // The colour of the first piece of the line drawn in list row r.
  Colour FirstPieceColour(int row) const {
    for (const TextEvent& e : log.texts) {
      if (e.x == 8 * 26 && e.y == 16 * row) return e.colour;
    }
    return -1;
  }
  test::HeadlessSession h{2};
  SessionState& s = h.s;
  RecordingLog& log = h.log;
};

TEST_F(ResultListDrawing, RowsPiecesAndStatusLine) {
  FillList(s, 30);
  DrawResultList(s);
  // 23 rows of five pieces, then the status line.
  ASSERT_EQ(log.texts.size(), 23u * 5 + 1);
  EXPECT_EQ(log.texts[0].text, "2s1     1      ");
  EXPECT_EQ(log.texts[0].x, 8 * 26);
  EXPECT_EQ(log.texts[0].y, 16);
  EXPECT_EQ(log.texts[5 * 22].text, "2s1     23     ");
  EXPECT_EQ(log.texts[5 * 22].y, 16 * 23);
  const TextEvent& status = log.texts.back();
  EXPECT_EQ(status.x, 8 * 25);
  EXPECT_EQ(status.y, 16 * 24);
  EXPECT_EQ(status.text, ResultStatusLine(s));
  EXPECT_EQ(status.colour, PaletteColour(s.screen, 8));
}

TEST_F(ResultListDrawing, TonedDownLineKeepsItsColourWhileScrolling) {
  FillList(s, 50);
  s.search.resultLineActive.At(5, s.statusCode) = 0;
  DrawResultList(s);
  EXPECT_EQ(FirstPieceColour(5), PaletteColour(s.screen, 3));
  EXPECT_EQ(FirstPieceColour(4), PaletteColour(s.screen, 8));

  log.texts.clear();
  s.search.listScroll = 3;
  DrawResultList(s);
  EXPECT_EQ(FirstPieceColour(2), PaletteColour(s.screen, 3));
  EXPECT_EQ(FirstPieceColour(5), PaletteColour(s.screen, 8));
}

// Scrolling and toning down through the keys of the search screen.
class ListKeys : public testing::Test {
 protected:
  void SetUp() override {
    s.criteria.stripLength = 1;
    s.search.cursorField = kListField;
    s.search.cursorRow = 1;
  }
  void Press(const std::string& key) { HandleSearchKey(s, key); }
  SessionState s;
};

TEST_F(ListKeys, PageDownStopsAtTheLastPage) {
  FillList(s, 50);
  Press(keys::kPgDn);
  EXPECT_EQ(s.search.listScroll, 20);  // lines 21-43
  Press(keys::kPgDn);
  EXPECT_EQ(s.search.listScroll, 28);  // lines 29-51
  Press(keys::kPgUp);
  EXPECT_EQ(s.search.listScroll, 8);
  Press(keys::kPgUp);
  EXPECT_EQ(s.search.listScroll, 0);
}

TEST_F(ListKeys, DownReachesTheClosingLineWhichCannotBeChosen) {
  FillList(s, 23);
  for (int i = 0; i < 22; ++i) Press(keys::kDown);
  EXPECT_EQ(s.search.cursorRow, 23);
  EXPECT_EQ(s.search.listScroll, 0);
  // Down on the last row scrolls the closing line into view; the cursor
  // stays on the last hit.
  Press(keys::kDown);
  EXPECT_EQ(s.search.listScroll, 1);
  EXPECT_EQ(s.search.cursorRow, 22);
  Press(keys::kDown);
  EXPECT_EQ(s.search.listScroll, 1);
  EXPECT_EQ(s.search.cursorRow, 22);
  // Up on the first row scrolls back.
  for (int i = 0; i < 22; ++i) Press(keys::kUp);
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.search.listScroll, 0);
}

TEST_F(ListKeys, EndGoesToTheLastHit) {
  FillList(s, 50);
  Press(keys::kEnd);
  EXPECT_EQ(s.search.listScroll, 28);
  EXPECT_EQ(s.search.listScroll + s.search.cursorRow, 50);
  Press(keys::kHome);
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.search.cursorField, 2);
}

TEST_F(ListKeys, EmptyListKeepsTheCursorOnItsFirstRow) {
  s.search.foundCount = -1;
  s.search.resultLineCount = -1;
  Press(keys::kDown);
  Press(keys::kDown);
  Press(keys::kPgDn);
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.search.listScroll, 0);
}

TEST_F(ListKeys, DelTonesDownAndInsRestores) {
  FillList(s, 30);
  Press(keys::kDown);
  Press(keys::kDel);
  Press(keys::kDel);
  EXPECT_EQ(s.search.resultLineActive.Get(2), 0);
  EXPECT_EQ(s.search.resultLineActive.Get(3), 0);
  EXPECT_EQ(s.search.resultLineActive.Get(4), 1);
  EXPECT_EQ(s.search.cursorRow, 4);
  Press(keys::kUp);
  Press(keys::kIns);
  EXPECT_EQ(s.search.resultLineActive.Get(3), 1);
  EXPECT_EQ(s.search.resultLineActive.Get(2), 0);
  // The closing line can never be toned down: the cursor stops above it.
  Press(keys::kEnd);
  Press(keys::kDel);
  Press(keys::kDel);
  EXPECT_EQ(s.search.resultLineActive.Get(30), 0);
  EXPECT_EQ(s.search.resultLineActive.Get(31), 1);
}

}  // namespace
}  // namespace skv
