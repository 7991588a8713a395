// The demonstration data set, checked the way the program reads it: the
// sample tree is written, compiled by our compiler and looked up with
// FindSection, and every picture is laid out with the start screen's own
// arithmetic at each window size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "screen/glyph_cache.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"
#include "tools/sample/info_texts.h"
#include "tools/sample/printing_data.h"
#include "tools/sample/sample_catalogue.h"
#include "tools/sample/sample_data.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// Where the start screen puts a stamp picture of an issue and how many lines
// it draws: the first row (in quarter design units, rounded per scale), the
// left edge (in half design units, truncated per scale) and the line count.
struct Anchor {
  char issue;
  int rowQuarter;
  int originHalf;
  int lines;
};
constexpr Anchor kAnchors[] = {
    {'R', 127, 29, 688}, {'C', 127, 29, 688}, {'P', 139, 35, 679}, {'L', 131, 31, 687},
    {'A', 79, 35, 786},  {'T', 103, 47, 733}, {'V', 103, 47, 733}, {'M', 103, 47, 733},
    {'I', 103, 47, 733}, {'J', 103, 47, 733},
};

const Anchor& AnchorOf(char issue) {
  for (const Anchor& a : kAnchors) {
    if (a.issue == issue) return a;
  }
  return kAnchors[5];
}

// One run of a picture line, in picture units.
struct PictureRun {
  int start;
  int end;
};
using PictureLines = std::vector<std::vector<PictureRun>>;

// Reads picture lines as the start screen does: one unused byte, then per
// line a count byte and start/end pairs with escape bytes. False when the
// section does not end exactly behind its last line.
bool ParsePicture(const std::string& bytes, PictureLines& lines) {
  lines.clear();
  size_t at = 1;
  while (at < bytes.size()) {
    const size_t count = static_cast<uint8_t>(bytes[at++]);
    if (at + count > bytes.size()) return false;
    std::vector<PictureRun> runs;
    int offset = 0;
    int pending = -1;
    for (size_t i = 0; i < count; ++i) {
      const int b = static_cast<uint8_t>(bytes[at + i]);
      if (b == format::kPictureEscape) {
        offset += format::kPictureEscape;
        continue;
      }
      if (pending < 0) {
        pending = offset + b;
      } else {
        runs.push_back({pending, offset + b});
        pending = -1;
      }
    }
    if (pending >= 0) return false;
    lines.push_back(std::move(runs));
    at += count;
  }
  return at == bytes.size();
}

// Pixel columns of a run as DrawStampPicture draws it.
void RunPixels(int k, int origin_px, const PictureRun& r, int& x1, int& x2) {
  x1 = origin_px + k * r.start / 4;
  x2 = r.end - r.start >= 3 ? origin_px + k * r.end / 4 + 1
                            : k * (r.end - r.start) / 4 + k * r.start / 4 + origin_px + 1;
}

// Rows of the lines the start screen draws at scale k (every line at 4,
// three of four at 3, every second at 2), as pixel rows.
std::vector<int> DrawnRows(int k, int firstRow_px, size_t lines, std::vector<size_t>& drawnLines) {
  std::vector<int> rows;
  drawnLines.clear();
  int counter = 1;
  int row = firstRow_px;
  for (size_t i = 0; i < lines; ++i) {
    counter = counter == 4 ? 1 : counter + 1;
    int c = counter;
    if (k == 2 && c == 2) c = 4;
    if (k == 4) c = 1;
    if (c < 4) {
      ++row;
      rows.push_back(row);
      drawnLines.push_back(i);
    }
  }
  return rows;
}

int RoundQuarter(int k, int quarter) { return static_cast<int>(std::lround(k * quarter / 4.0)); }

struct PictureName {
  char issue;        // whose anchor it is drawn at
  std::string name;  // code page 850
};

// Every picture the start screen can ask for: each value of each issue (the
// four bicoloured aur values of the Iceland ring under T), R's two values,
// and the frames of the bicoloured issue.
std::vector<PictureName> ExpectedPictures() {
  std::vector<PictureName> names;
  for (const char* v : {"4r", "2r"}) names.push_back({'R', std::string("R") + v});
  for (const char issue : {'C', 'P', 'L', 'A', 'T', 'V', 'M', 'I', 'J'}) {
    for (const IssueValue& entry : IssueValues(std::string(1, issue))) {
      names.push_back({entry.issueLetter[0], entry.issueLetter + entry.value});
    }
  }
  return names;
}

constexpr const char* kFrames[] = {"THGR1", "THGR2", "THGR4", "TIRAM"};
constexpr const char* kIssueLetters = "RCPLATVMIJ";

class SampleDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir();
    std::string message;
    written_ = sample::WriteSampleSources(dir_->Path() / "src", message);
    writeMessage_ = message;
    if (!written_) return;
    build_ = compiler::BuildDataFile(dir_->Path() / "src", dir_->Path() / "SKV701.dat");
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(written_) << writeMessage_;
    ASSERT_TRUE(build_.ok) << build_.message;
    ASSERT_TRUE(test::OpenDataFile(s_, dir_->Path() / "SKV701.dat"));
  }

  // The section's bytes, looked up as the program looks it up; false when
  // the lookup fails.
  bool Section(const std::string& cp850Name, std::string& bytes) {
    s_.statusCode = 0;
    FindSection(s_, cp850Name);
    if (s_.statusCode != 0) return false;
    const auto& file = s_.data.file.Bytes();
    if (s_.data.sectionStart < 0 || s_.data.sectionEnd < s_.data.sectionStart ||
        static_cast<size_t>(s_.data.sectionEnd) > file.size()) {
      return false;
    }
    bytes.assign(file.begin() + s_.data.sectionStart, file.begin() + s_.data.sectionEnd);
    return true;
  }

  // A section of 160-byte lines, trailing blanks removed.
  bool TextLines(const std::string& name, std::vector<std::string>& lines) {
    std::string bytes;
    if (!Section(name, bytes) || bytes.size() % format::kInfoLineSize != 0) return false;
    lines.clear();
    for (size_t at = 0; at < bytes.size(); at += format::kInfoLineSize) {
      std::string line = bytes.substr(at, format::kInfoLineSize);
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    return true;
  }

  // Width in design units of a text drawn at scale 4 with a glyph set, as
  // DrawText measures it: glyph widths plus drawSpacing 1, blanks of
  // spaceWidth, and the wider digit "1".
  bool MeasuredWidth(const std::string& set, const std::string& cp850Text, int spaceWidth,
                     double& width) {
    std::string bytes;
    if (!Section(set, bytes) || bytes.size() < 256u * format::kLargeGlyphRecordSize) return false;
    constexpr int kScale = 4;
    const int spacing_px = 2;
    int total_px = -spacing_px;
    for (const char c : cp850Text) {
      if (c == ' ') {
        total_px += spaceWidth * kScale / 2;
        continue;
      }
      const auto code = static_cast<uint8_t>(c);
      const Glyph glyph = DecodeGlyphRecord(
          reinterpret_cast<const uint8_t*>(bytes.data()) + code * format::kLargeGlyphRecordSize,
          static_cast<int>(format::kLargeGlyphRecordSize));
      total_px += glyph.width16 + spacing_px;
      if (c == '1') total_px = static_cast<int>(std::lround(total_px + 0.6 * glyph.width16));
    }
    width = total_px * 2.0 / kScale;
    return true;
  }

  static test::TempDir* dir_;
  static bool written_;
  static std::string writeMessage_;
  static compiler::Result build_;
  SessionState s_;
};

test::TempDir* SampleDataTest::dir_ = nullptr;
bool SampleDataTest::written_ = false;
std::string SampleDataTest::writeMessage_;
compiler::Result SampleDataTest::build_;

TEST_F(SampleDataTest, EveryValueHasAPictureWithItsIssuesLineCount) {
  const std::vector<PictureName> pictures = ExpectedPictures();
  ASSERT_EQ(pictures.size(), 87u);  // 2 R + 85 values of the start-screen issues and L
  for (const PictureName& p : pictures) {
    SCOPED_TRACE(cp850::ToUtf8(p.name));
    std::string bytes;
    ASSERT_TRUE(Section(p.name, bytes));
    PictureLines lines;
    ASSERT_TRUE(ParsePicture(bytes, lines));
    EXPECT_EQ(lines.size(), static_cast<size_t>(AnchorOf(p.issue).lines));
    const size_t inked =
        std::count_if(lines.begin(), lines.end(), [](const auto& l) { return !l.empty(); });
    EXPECT_GT(inked, lines.size() / 2) << "a stamp fills most of its lines";
  }
}

TEST_F(SampleDataTest, FramePicturesOfTheBicolouredIssueExist) {
  for (const char* frame : kFrames) {
    SCOPED_TRACE(frame);
    std::string bytes;
    ASSERT_TRUE(Section(frame, bytes));
    PictureLines lines;
    ASSERT_TRUE(ParsePicture(bytes, lines));
    EXPECT_EQ(lines.size(), 733u);
  }
}

// The picture area is design (31, 31)-(389, 449); a picture drawn at its
// issue's anchor must stay inside it at each window size.
TEST_F(SampleDataTest, PicturesStayInsideThePictureAreaAtEveryScale) {
  std::vector<PictureName> pictures = ExpectedPictures();
  for (const char* frame : kFrames) pictures.push_back({'T', frame});
  for (const PictureName& p : pictures) {
    std::string bytes;
    ASSERT_TRUE(Section(p.name, bytes)) << cp850::ToUtf8(p.name);
    PictureLines lines;
    ASSERT_TRUE(ParsePicture(bytes, lines));
    const Anchor& anchor = AnchorOf(p.issue);
    for (const int k : {2, 3, 4}) {
      SCOPED_TRACE(cp850::ToUtf8(p.name) + " at scale " + std::to_string(k));
      const int origin_px = k * anchor.originHalf / 2;
      const int areaLeft_px = k * 31 / 2;
      const int areaRight_px = k * 389 / 2;  // the first column that is no longer inside
      std::vector<size_t> drawn;
      const std::vector<int> rows =
          DrawnRows(k, RoundQuarter(k, anchor.rowQuarter), lines.size(), drawn);
      ASSERT_FALSE(rows.empty());
      EXPECT_GE(rows.front(), k * 31 / 2);
      EXPECT_LT(rows.back(), k * 449 / 2);
      int left = 1 << 30;
      int right = -1;
      for (size_t line : drawn) {
        for (const PictureRun& run : lines[line]) {
          int x1 = 0;
          int x2 = 0;
          RunPixels(k, origin_px, run, x1, x2);
          left = std::min(left, x1);
          right = std::max(right, x2);
        }
      }
      EXPECT_GE(left, areaLeft_px);
      EXPECT_LT(right, areaRight_px);
    }
  }
}

// The logo is drawn from x = round(k (880 + s) / 4) in the grey right panel
// (design x 390 to 640), from row round(18 k / 4) on.
TEST_F(SampleDataTest, LogoHas121LinesInsideTheRightPanel) {
  std::string bytes;
  ASSERT_TRUE(Section("SKIVORA", bytes));
  PictureLines lines;
  ASSERT_TRUE(ParsePicture(bytes, lines));
  ASSERT_EQ(lines.size(), 121u);
  for (const int k : {2, 3, 4}) {
    SCOPED_TRACE(k);
    for (const auto& line : lines) {
      for (const PictureRun& run : line) {
        EXPECT_GE(std::lround(k * (880.0 + run.start) / 4), k * 390 / 2);
        EXPECT_LT(std::lround(k * (880.0 + run.end) / 4 + 1), k * 640 / 2);
      }
    }
    std::vector<size_t> drawn;
    const std::vector<int> rows = DrawnRows(k, RoundQuarter(k, 18), lines.size(), drawn);
    // The menu's first key cap starts near design y 101.
    EXPECT_LT(rows.back(), k * 100 / 2);
  }
}

TEST_F(SampleDataTest, GeneralPageIsLongAndSaysItIsDemonstrationData) {
  std::vector<std::string> lines;
  ASSERT_TRUE(TextLines("AINFOF1", lines));
  EXPECT_GT(lines.size(), 36u) << "the page must scroll";
  const bool notice = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return cp850::ToUpper(line).find("DEMONSTRATIONSDATA") != std::string::npos;
  });
  EXPECT_TRUE(notice);
  const bool reference = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("referencemateriale") != std::string::npos;
  });
  EXPECT_TRUE(reference);
}

TEST_F(SampleDataTest, EveryIssueHasAnInformationPage) {
  bool opdateSeen = false;
  bool longPageSeen = false;
  for (const char* p = kIssueLetters; *p; ++p) {
    SCOPED_TRACE(*p);
    std::vector<std::string> lines;
    ASSERT_TRUE(TextLines(std::string(1, *p) + "INFOF2", lines));
    EXPECT_GE(lines.size(), 10u);
    EXPECT_NE(lines[1].find("DEMONSTRATIONSDATA"), std::string::npos);
    if (lines.size() > 36) longPageSeen = true;
    // Behind an "OPDATE" line the page is in two columns: a label of at most
    // ten characters, a blank, and the text from character 12 on.
    const auto opdate = std::find_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("OPDATE", 0) == 0; });
    if (opdate == lines.end()) continue;
    opdateSeen = true;
    size_t twoColumnLines = 0;
    for (auto it = opdate + 1; it != lines.end(); ++it) {
      if (it->empty()) continue;
      ASSERT_GT(it->size(), 11u) << *it;
      EXPECT_EQ((*it)[10], ' ') << *it;
      EXPECT_NE((*it)[11], ' ') << *it;
      ++twoColumnLines;
    }
    EXPECT_GT(twoColumnLines, 0u);
  }
  EXPECT_TRUE(opdateSeen);
  EXPECT_TRUE(longPageSeen);
}

// The information pages are drawn from x 5 (measured here in the default
// font, wider than the small one the pages use); behind "OPDATE" the second
// column starts at x 75, and a tab moves the text after it to the next stop
// of 70 units from x 5. Every line must end inside the 640-unit window, a
// label before the second column, and a piece before a tab must leave a
// blank before its stop, or the column after it would not align.
TEST_F(SampleDataTest, InformationPageLinesFitTheWindow) {
  std::vector<std::string> pages = {"AINFOF1"};
  for (const char* p = kIssueLetters; *p; ++p) pages.push_back(std::string(1, *p) + "INFOF2");
  int tabbed = 0;
  for (const std::string& page : pages) {
    std::vector<std::string> lines;
    ASSERT_TRUE(TextLines(page, lines)) << page;
    bool twoColumns = false;
    for (const std::string& line : lines) {
      SCOPED_TRACE(page + ": " + cp850::ToUtf8(line));
      // The text from x on: each piece before a tab must end a blank before
      // the next stop beyond x; the line must end inside the window.
      auto fits = [&](double x, const std::string& text, double end) {
        std::string rest = text;
        for (;;) {
          const size_t tab = rest.find('\t');
          double width = 0;
          const std::string piece = rest.substr(0, tab);
          if (!piece.empty()) {
            ASSERT_TRUE(MeasuredWidth("0a056", piece, 3, width));
          }
          if (tab == std::string::npos) {
            EXPECT_LE(x + width, end);
            return;
          }
          ++tabbed;
          const double stop = 5 + 70 * std::floor((x - 5) / 70 + 1);
          EXPECT_LE(x + width + 3, stop) << "a piece runs past its tab stop";
          x = stop;
          rest = rest.substr(tab + 1);
        }
      };
      if (!twoColumns) {
        fits(5, line, 638);
      } else {
        fits(5, line.substr(0, std::min<size_t>(11, line.size())), 73);
        if (line.size() > 11) fits(75, line.substr(11), 638);
      }
      if (page != "AINFOF1" && line.rfind("OPDATE", 0) == 0) twoColumns = true;
    }
  }
  EXPECT_GT(tabbed, 0) << "the value lists are tables";
}

// Information lines are centred in the small font: on x 320 for the search
// screen, the sheet view and the cliché-flaw screen, on x 534 in the narrow
// panel (design x 440-639) of the composite clichés. Printing information is
// centred on x 321 in the area the cliché-flaw screen clears (x 90-549).
TEST_F(SampleDataTest, InformationLinesFitTheirScreens) {
  for (const char* p = kIssueLetters; *p; ++p) {
    std::string bytes;
    ASSERT_TRUE(Section(std::string(1, *p) + "INFOF0", bytes));
    for (int i = 1; i <= 32; ++i) {
      std::string text = bytes.substr(format::kInfoLineSize * (i - 1) + 4, 156);
      text.erase(text.find_last_not_of(' ') + 1);
      SCOPED_TRACE(std::string(1, *p) + " line " + std::to_string(i) + ": " + cp850::ToUtf8(text));
      double width = 0;
      ASSERT_TRUE(MeasuredWidth("0a048", text, 2, width));
      EXPECT_LE(width / 2, i >= 25 ? 99.0 : 318.0);
    }
  }
  const std::vector<std::string> samples = {cp850::FromUtf8("TD100O11"),
                                            cp850::FromUtf8("VD20O14"),
                                            "AD4s4",
                                            "RD4r1",
                                            "CD3c1",
                                            "ID16a1",
                                            "JD50a2",
                                            "LD4s7"};
  for (const std::string& name : samples) {
    std::string bytes;
    ASSERT_TRUE(Section(name, bytes)) << cp850::ToUtf8(name);
    for (size_t at = 0; at + format::kPrintingInfoRecordSize <= bytes.size();
         at += format::kPrintingInfoRecordSize) {
      if (static_cast<uint8_t>(bytes[at]) == format::kRecordKey) break;
      std::string text = DescrambleText(bytes.substr(at, format::kPrintingInfoRecordSize));
      text.erase(text.find_last_not_of(' ') + 1);
      SCOPED_TRACE(cp850::ToUtf8(text));
      double width = 0;
      ASSERT_TRUE(MeasuredWidth("0a048", text, 2, width));
      EXPECT_LE(width / 2, 225.0);
    }
  }
}

// Lines 16, 24 and 25-27, 31, 32 are the program's own; lines 1, 9 and 17
// would be drawn on the screens' bottom bars and stay empty; the rest are
// hints whose text starts behind four blanks.
TEST_F(SampleDataTest, EveryIssueHas32InformationLines) {
  for (const char* p = kIssueLetters; *p; ++p) {
    SCOPED_TRACE(*p);
    std::string bytes;
    ASSERT_TRUE(Section(std::string(1, *p) + "INFOF0", bytes));
    ASSERT_EQ(bytes.size(), 32 * format::kInfoLineSize);
    for (int i = 1; i <= 32; ++i) {
      const std::string line = bytes.substr(format::kInfoLineSize * (i - 1), format::kInfoLineSize);
      EXPECT_EQ(line.substr(0, 4), "    ") << "line " << i;
      const bool programsOwn = i == 1 || i == 9 || i == 16 || i == 17 || i == 24 ||
                               (i >= 25 && i <= 27) || i == 31 || i == 32;
      if (programsOwn) {
        EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << "line " << i;
      }
    }
    for (const int first : {2, 10, 18, 28}) {
      EXPECT_NE(bytes.substr(format::kInfoLineSize * (first - 1) + 4, 4), "    ")
          << "line " << first;
    }
  }
}

TEST_F(SampleDataTest, EveryIssueHasFrameFlawCounts) {
  for (const char* p = kIssueLetters; *p; ++p) {
    SCOPED_TRACE(*p);
    std::string bytes;
    ASSERT_TRUE(Section(std::string(1, *p) + "RFANTAL", bytes));
    ASSERT_EQ(bytes.size(), 2u + 73u * 2u);
    int nonZero = 0;
    for (int i = 0; i < 73; ++i) {
      const auto lo = static_cast<uint8_t>(bytes[2 + 2 * i]);
      const auto hi = static_cast<uint8_t>(bytes[3 + 2 * i]);
      const auto count = static_cast<int16_t>(lo | (hi << 8));
      EXPECT_GE(count, 0);
      EXPECT_LE(count, 100);
      if (count != 0) ++nonZero;
    }
    if (*p == 'T') {
      EXPECT_GT(nonZero, 40) << "the bicoloured issue has frame flaws in most settings";
    }
  }
}

// The printing-information name rule: issue + "D" + value + printing, a
// final "ø" of the value as "O", cut to eight characters.
std::string PrintingName(const std::string& issue, std::string value, const std::string& printing) {
  if (!value.empty() && static_cast<uint8_t>(value.back()) == 0x9B) value.back() = 'O';
  std::string name = issue + "D" + value + printing;
  return name.substr(0, 8);
}

TEST_F(SampleDataTest, EveryPrintingHasItsPrintingInformation) {
  size_t sections = 0;
  for (const PictureName& p : ExpectedPictures()) {
    const std::string issue(1, p.issue);
    const std::string value = p.name.substr(1);
    const int count =
        p.issue == 'T' ? BicolouredPrintingCount(value) : ClassicPrintingCount(issue, value);
    ASSERT_GT(count, 0) << cp850::ToUtf8(p.name);
    for (int printing = 1; printing <= count; ++printing) {
      const std::string name = PrintingName(issue, value, std::to_string(printing));
      SCOPED_TRACE(cp850::ToUtf8(name));
      std::string bytes;
      ASSERT_TRUE(Section(name, bytes));
      ASSERT_EQ(bytes.size() % format::kPrintingInfoRecordSize, 0u);
      const size_t records = bytes.size() / format::kPrintingInfoRecordSize;
      ASSERT_GE(records, 2u);
      ASSERT_LE(records, static_cast<size_t>(format::kPrintingInfoMaxRecords));
      std::vector<std::string> texts;
      for (size_t r = 0; r < records; ++r) {
        const std::string stored =
            bytes.substr(r * format::kPrintingInfoRecordSize, format::kPrintingInfoRecordSize);
        if (static_cast<uint8_t>(stored[0]) == format::kRecordKey) break;
        std::string text = DescrambleText(stored);
        text.erase(text.find_last_not_of(' ') + 1);
        texts.push_back(text);
      }
      ASSERT_FALSE(texts.empty());
      EXPECT_NE(texts[0].find("tryk " + std::to_string(printing)), std::string::npos)
          << cp850::ToUtf8(texts[0]);
      ++sections;
    }
  }
  EXPECT_GT(sections, 900u);
}

// A description's "Ark:" line names the sheets the printing has: a one-sheet
// printing (16 skilling) said "Ark: A-ark og B-ark".
TEST(SamplePrintingInformation, TheSheetLineNamesTheSheetsThePrintingHas) {
  int oneSheet = 0;
  for (const sample::SampleValue& value : sample::SampleValues()) {
    if (!sample::HasPrintingData(value)) continue;
    for (const sample::PrintingBlock& block : sample::PrintingBlocks(value)) {
      if (block.header != 'T') continue;
      SCOPED_TRACE(std::string(1, value.issueLetter) + value.value + " " + block.label);
      const std::vector<std::string> lines = sample::PrintingInformation(value, block.label);
      const auto sheetLine = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Ark: ");
      });
      ASSERT_NE(sheetLine, lines.end());
      int names = 1;
      for (const std::string_view separator : {", ", " og "}) {
        for (size_t at = sheetLine->find(separator); at != std::string::npos;
             at = sheetLine->find(separator, at + 1))
          ++names;
      }
      EXPECT_LE(names, block.sheets) << *sheetLine;
      if (block.sheets == 1) {
        ++oneSheet;
        EXPECT_EQ(names, 1) << *sheetLine;
      }
    }
  }
  EXPECT_GT(oneSheet, 0) << "the data set has one-sheet printings";
}

// The bicoloured 20 øre has no printing "1": the program asks for "1a".
TEST_F(SampleDataTest, BicolouredTwentyOreHasPrintingOneA) {
  std::string bytes;
  EXPECT_TRUE(Section(cp850::FromUtf8("TD20ø1a"), bytes));
}

// Lettered and joined printings of the printing data have descriptions of
// their own, named by their label.
TEST_F(SampleDataTest, LetteredPrintingsHavePrintingInformation) {
  for (const char* name : {"AD2s4a", "AD2s4b", "AD4s2-3", "AD4s8a", "AD4s10b",
                           "VD20\xc3\xb8"
                           "14a"}) {
    std::string bytes;
    EXPECT_TRUE(Section(cp850::FromUtf8(name), bytes)) << name;
  }
}

TEST_F(SampleDataTest, GlyphSetsArePresent) {
  for (const char* name :
       {"0a020", "0a025", "0a028", "0a038", "0a030", "0a036", "0a042", "0a057", "0a040", "0a048",
        "0a056", "0a076", "0a090", "0a120", "0a150", "0a180", "0a200"}) {
    std::string bytes;
    EXPECT_TRUE(Section(name, bytes)) << name;
    EXPECT_GT(bytes.size(), 256u * format::kGlyphHeaderSize) << name;
  }
}

std::map<std::string, std::vector<uint8_t>> TreeContents(const fs::path& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = test::ReadBytes(entry.path());
  }
  return files;
}

// A second run of the generator must give the same tree, file for file and
// byte for byte, and so the same data file.
TEST_F(SampleDataTest, WritingAgainGivesIdenticalSourcesAndDataFile) {
  const fs::path again = dir_->Path() / "again";
  std::string message;
  ASSERT_TRUE(sample::WriteSampleSources(again, message)) << message;
  const auto first = TreeContents(dir_->Path() / "src");
  const auto second = TreeContents(again);
  ASSERT_GT(first.size(), 1000u);
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [file, bytes] : first) {
    const auto other = second.find(file);
    ASSERT_NE(other, second.end()) << file;
    EXPECT_TRUE(bytes == other->second) << file << " differs";
  }
  const compiler::Result build = compiler::BuildDataFile(again, dir_->Path() / "again.dat");
  ASSERT_TRUE(build.ok) << build.message;
  EXPECT_TRUE(test::ReadBytes(dir_->Path() / "SKV701.dat") ==
              test::ReadBytes(dir_->Path() / "again.dat"));
}

TEST(SampleDataErrors, UnwritableDirectoryIsReported) {
  test::TempDir dir;
  dir.Write("blocker", "a file where the tree should go");
  std::string message;
  EXPECT_FALSE(sample::WriteSampleSources(dir / "blocker", message));
  EXPECT_NE(message.find("blocker"), std::string::npos) << message;
}

}  // namespace
}  // namespace skv
