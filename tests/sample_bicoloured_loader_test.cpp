// The bicoloured printing loader and the frame and oval flaw data on the
// bundled demonstration data: a pass over every printing of the value with
// the most printings reads the frame settings about once, every printing's
// frames are the same whichever printings were loaded before, and the flaw
// screen's table shows the frames the sheet view shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "flaws/bicoloured_flaws.h"
#include "flaws/frame_setting_records.h"
#include "search/bicoloured_printing_loader.h"
#include "search/frame_setting_loader.h"
#include "session/session_state.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fcol = frame_column;

// The printing labels of a value's section, as its "T" headers give them.
std::vector<std::string> PrintingLabels(SessionState& s) {
  std::vector<std::string> labels;
  BeginPrintingPass(s);
  s.printing.firstLoadedPrinting = 0;
  for (;;) {
    LoadNextPrinting(s, kBicolouredPrintings);
    if (s.printing.loadedPrinting == kEndOfPrintings) break;
    labels.push_back(s.printing.loadedPrintingText);
  }
  return labels;
}

class SampleBicolouredLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    s_ = std::make_unique<SessionState>();
    ASSERT_TRUE(test::OpenDataFile(*s_, test::BundledDataFile()));
  }
  void ChooseValue(SessionState& s, const std::string& valueUtf8) {
    s.selection.issueLetter = "T";
    s.selection.currentValue = cp850::FromUtf8(valueUtf8);
    LookUpPrintingSection(s);
    ASSERT_EQ(s.statusCode, 0) << valueUtf8;
  }
  int64_t FrameRecords() const {
    const SectionLookup frames = FindSection(s_->data.file, kFrameSettingsSection);
    return frames.range.Size() / static_cast<int64_t>(format::kStoredRecordSize);
  }
  // Rows 1-200 of the frame half and what goes with the frames.
  static std::vector<std::string> FrameShot(const SessionState& s) {
    std::vector<std::string> cells;
    for (int row = 1; row <= 200; ++row) {
      for (int c = 0; c <= 6; ++c) cells.push_back(s.printing.auxPositionTable.Get(row, c));
    }
    cells.push_back(s.printing.frameSettingLabel);
    cells.push_back(std::to_string(s.shell.watermarkSide));
    for (int i = 1; i <= s.flaws.frameSettingListCount; ++i)
      cells.push_back(s.flaws.frameSettingList.Get(i));
    return cells;
  }

  std::unique_ptr<SessionState> s_;
};

TEST_F(SampleBicolouredLoaderTest, APassOverFourOreReadsTheFrameSettingsAboutOnce) {
  SessionState& s = *s_;
  ChooseValue(s, "4ø");
  s.printing.searchFrom = 1;
  s.selection.currentPrinting = "1";
  BicolouredFirstLoadedPrinting(s);
  BeginPrintingPass(s);
  int printings = 0;
  for (;;) {
    LoadNextPrinting(s, kBicolouredPrintings);
    if (s.printing.loadedPrinting == kEndOfPrintings) break;
    ++printings;
  }
  EXPECT_GE(printings, 120) << "4 øre is the value with the most printings";
  const int64_t records = FrameRecords();
  ASSERT_GT(records, 0);
  // The settings after 4 øre's last one are never read; none is read twice.
  EXPECT_LE(s.printing.frameRecordsRead, records);
  EXPECT_GE(s.printing.frameRecordsRead, records / 2);
  RecordProperty("frame_records_read", std::to_string(s.printing.frameRecordsRead));
  RecordProperty("frame_records", std::to_string(records));
}

// Every printing of these values loaded as the sheet view loads them, in
// order, in reverse and at random, shows the frames a session that loaded
// nothing before shows.
TEST_F(SampleBicolouredLoaderTest, EveryPrintingsFramesWhateverWasLoadedBefore) {
  for (const char* value : {"2s", "4s", "8ø", "16ø", "20ø", "25a"}) {
    SessionState& s = *s_;
    ChooseValue(s, value);
    const std::vector<std::string> labels = PrintingLabels(s);
    ASSERT_FALSE(labels.empty()) << value;
    std::vector<std::vector<std::string>> alone;
    for (const std::string& label : labels) {
      // The frame settings' reading as a new session has it.
      s.printing.loadedFrameSetting.clear();
      s.printing.appliedFrameSettings.clear();
      s.printing.pendingFrameRecord = 0;
      s.printing.frameReadPos = 0;
      s.selection.currentPrinting = label;
      LoadChosenPrinting(s, kBicolouredPrintings, {});
      alone.push_back(FrameShot(s));
    }
    std::vector<size_t> order(labels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::vector<size_t>> orders{order, {order.rbegin(), order.rend()}};
    std::mt19937 random(7);
    std::shuffle(order.begin(), order.end(), random);
    orders.push_back(order);
    for (const std::vector<size_t>& o : orders) {
      for (size_t i : o) {
        s.selection.currentPrinting = labels[i];
        LoadChosenPrinting(s, kBicolouredPrintings, {});
        EXPECT_TRUE(FrameShot(s) == alone[i]) << value << " printing " << labels[i];
      }
    }
  }
}

// The flaw screen's table and the sheet view's loader take the frames from
// the same blocks: every position of every printing has the same RF. number
// in both (the kinds follow each reader's own rule of the rearrangements).
TEST_F(SampleBicolouredLoaderTest, TheFlawTableShowsTheFramesTheLoaderShows) {
  for (const char* value : {"2s", "3s", "4ø", "12ø", "3c", "50a"}) {
    SessionState& s = *s_;
    ChooseValue(s, value);
    const std::vector<std::string> labels = PrintingLabels(s);
    for (const std::string& label : labels) {
      s.selection.currentPrinting = label;
      LoadChosenPrinting(s, kBicolouredPrintings, {});
      if (s.selection.currentPrinting != label) continue;  // 8 øre 10 is 9b-10
      s.selection.currentPositionText = "1";
      s.selection.currentPosition = 1;
      LoadBicolouredTable(s);
      const int positions = s.printing.sheetCount == 2 ? 200 : 100;
      for (int p = 1; p <= positions; ++p) {
        const BicolouredEntry entry = DecodeBicolouredEntry(s.flaws.clicheTable, p);
        ASSERT_EQ(entry.frameNumber, s.printing.auxPositionTable.Get(p, fcol::kNumber))
            << value << " printing " << label << " position " << p;
      }
    }
  }
}

}  // namespace
}  // namespace skv
