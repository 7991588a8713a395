// The session's arrays keep their fixed bounds: an index outside them is a
// failed step (statusCode 1) and never touches memory beyond the array.
#include "session/bounded_array.h"

#include <gtest/gtest.h>

#include <string>

#include "session/session_state.h"

namespace skv {
namespace {

TEST(BoundedArrayTest, IndexOutsideTheBoundsIsAFailedStepAndChangesNothing) {
  BoundedArray<std::string, 4> texts;  // indexes 0-3
  int16_t status = 0;
  texts.At(3, status) = "last";
  EXPECT_EQ(status, 0);
  for (const long outside : {-1L, 4L, 100000L}) {
    SCOPED_TRACE(outside);
    status = 0;
    texts.At(outside, status) = "lost";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(texts.Get(outside), "");
  }
  // The writes that failed went nowhere: every element is as it was.
  EXPECT_EQ(texts.Get(0), "");
  EXPECT_EQ(texts.Get(3), "last");
  // A read through At of a spare element does not see an earlier failed write.
  status = 0;
  EXPECT_EQ(texts.At(9, status), "");
}

TEST(BoundedArrayTest, TableChecksRowsAndColumnsApart) {
  BoundedTable<std::string, 3, 2> table;
  int16_t status = 0;
  table.At(2, 1, status) = "corner";
  EXPECT_EQ(status, 0);
  struct Outside {
    long row, col;
  };
  for (const Outside o : {Outside{3, 0}, Outside{0, 2}, Outside{-1, 0}, Outside{1, -1}}) {
    status = 0;
    table.At(o.row, o.col, status) = "lost";
    EXPECT_EQ(status, 1) << o.row << "," << o.col;
  }
  EXPECT_EQ(table.Get(2, 1), "corner");
  // Row 1, column 2 would be row 2, column 0 in a flat layout: it must not be.
  EXPECT_EQ(table.Get(2, 0), "");
}

// The session's arrays have the bounds the screens rely on.
TEST(BoundedArrayTest, SessionArraysHaveTheirFixedBounds) {
  SessionState s;
  EXPECT_EQ(s.search.resultLines.UpperBound(), 26000);
  EXPECT_EQ(s.search.candidateFlags.UpperBound(), 440);
  EXPECT_EQ(s.printing.positionTable.RowBound(), 440);
  EXPECT_EQ(s.printing.positionTable.ColBound(), 5);
  EXPECT_EQ(s.printing.auxPositionTable.ColBound(), 6);
  EXPECT_EQ(s.info.seriesLastNumber.UpperBound(), 20);
  EXPECT_EQ(s.info.frameFlawCounts.UpperBound(), 73);
  EXPECT_EQ(s.flaws.legendLines.UpperBound(), 9);
  EXPECT_EQ(s.flaws.clicheTable.RowBound(), 400);
  EXPECT_EQ(s.flaws.frameFlawList.UpperBound(), 400);
  EXPECT_EQ(s.flaws.frameSettingList.UpperBound(), 200);
  EXPECT_EQ(s.sheet.seriesColumnFlag.UpperBound(), 10);
  EXPECT_EQ(s.screen.colourTable.size(), 30u);
}

}  // namespace
}  // namespace skv
