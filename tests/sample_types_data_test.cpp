// The type pages and the watermark drawing of the demonstration data set,
// read the way the pages read them from the bundled data file: the page
// records of every section, a drawing for every type they name (the one
// the bicoloured pages report as missing aside), each type's drawing its
// own, the notes of page 1, and the watermark drawing upright and mirrored
// above the texts of its page.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "data/picture_lines.h"
#include "data/text.h"
#include "session/data_access.h"
#include "session/section_view.h"
#include "session/session_state.h"
#include "tests/test_support.h"
#include "types/types_records.h"

namespace skv {
namespace {

class SampleTypesDataTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::BundledDataFile().empty());
    ASSERT_TRUE(test::OpenDataFile(s, test::BundledDataFile()));
  }
  // The bytes of a section; empty when it is missing.
  std::string_view Section(const std::string& name) {
    s.statusCode = 0;
    FindSection(s, name);
    const std::string_view bytes = FoundSectionBytes(s);
    s.statusCode = 0;
    return bytes;
  }
  TypesSection Pages(const std::string& name, TypesLayout layout) {
    return ReadTypesSection(Section(name), layout);
  }
  SessionState s;
};

struct SectionCase {
  const char* name;
  TypesLayout layout;
};
constexpr SectionCase kSections[] = {
    {"CTYPER", TypesLayout::kClassic}, {"PTYPER", TypesLayout::kClassic},
    {"ATYPER", TypesLayout::kClassic}, {"VTYPER", TypesLayout::kClassic},
    {"MTYPER", TypesLayout::kClassic}, {"JTYPER", TypesLayout::kClassic},
    {"ITYPER", TypesLayout::kClassic}, {"TTYPER", TypesLayout::kBicoloured},
};

// The issue letter a page's drawings are named with.
std::string DrawingIssue(const std::string& section, const TypesPageRecord& page) {
  const std::string issue = section.substr(0, 1);
  if (issue == "I" && IsIcelandBicolouredValue(TrimRight(page.valueKey))) return "T";
  return issue;
}

TEST_F(SampleTypesDataTest, EverySectionHasItsPagesInOrderAndAnEndRecord) {
  for (const SectionCase& c : kSections) {
    SCOPED_TRACE(c.name);
    const std::string_view bytes = Section(c.name);
    const size_t size = c.layout == TypesLayout::kClassic ? format::kTypesRecordSize
                                                          : format::kBicolouredTypesRecordSize;
    ASSERT_EQ(bytes.size() % size, 0u);
    ASSERT_EQ(bytes.substr(bytes.size() - size, 1), "*") << "the last record ends the section";
    const TypesSection section = ReadTypesSection(bytes, c.layout);
    if (c.layout == TypesLayout::kClassic) {
      EXPECT_EQ(section.pages.size(), 16u);
      EXPECT_FALSE(section.notes.empty());
    }
    // Each value's pages follow each other, numbered 1 to their count.
    std::set<std::string> seen;
    for (size_t i = 0; i < section.pages.size(); ++i) {
      const TypesPageRecord& page = section.pages[i];
      if (page.pageNumber <= 1) {
        EXPECT_TRUE(seen.insert(page.valueKey).second) << page.valueKey << " twice";
        EXPECT_EQ(page.pageNumber == 0, page.pageTotal == 0);
      } else {
        EXPECT_EQ(section.pages[i - 1].valueKey, page.valueKey);
        EXPECT_EQ(section.pages[i - 1].pageNumber, page.pageNumber - 1);
      }
      EXPECT_LE(page.pageNumber, page.pageTotal);
    }
  }
}

TEST_F(SampleTypesDataTest, TheSectionsHoldWhatThePagesAreTestedWith) {
  const TypesSection a = Pages("ATYPER", TypesLayout::kClassic);
  // 4 skilling 1864 closes its section with two pages, and has a type
  // between types 1 and 2.
  EXPECT_EQ(a.pages[14].valueKey, "4s  ");
  EXPECT_EQ(a.pages[15].valueKey, "4s  ");
  EXPECT_EQ(a.pages[15].pageTotal, 2);
  EXPECT_EQ(a.pages[14].typeKeys[1], "1-2");

  const TypesSection iceland = Pages("ITYPER", TypesLayout::kClassic);
  EXPECT_EQ(FindValuePage(iceland, "100a", 0), -1) << "a value without pages";
  EXPECT_GE(FindValuePage(iceland, "25a ", 0), 0);
  const int frames = FindValuePage(iceland, "R   ", 0);
  ASSERT_GE(frames, 0);
  EXPECT_EQ(iceland.pages[static_cast<size_t>(frames)].typeKeys,
            (std::array<std::string, kTypeCells>{"IRR", "I1", "I2", "IOR", "I1OR", "I2OR"}));

  const TypesSection bicoloured = Pages("TTYPER", TypesLayout::kBicoloured);
  for (const char* group : {"R2  ", "R4  ", "R5  "})
    EXPECT_GE(FindValuePage(bicoloured, group, 0), 0);
  const int cents = FindValuePage(bicoloured, "1c  ", 0);
  ASSERT_GE(cents, 0);
  EXPECT_EQ(bicoloured.pages[static_cast<size_t>(cents)].pageNumber, 0) << "no oval types";

  // Notes for values whose first page has room for them, and for one that
  // has not (4 skilling), whose notes the pages never show.
  std::set<std::string> noted;
  for (const TypesNote& note : a.notes) noted.insert(note.valueStart);
  EXPECT_EQ(noted, (std::set<std::string>{"3s ", "8s ", "4s "}));
  for (const TypesNote& note : a.notes) {
    EXPECT_GE(12 * note.rowCode - 732, 40);
    EXPECT_LE(12 * note.rowCode - 732, 444);
  }
}

TEST_F(SampleTypesDataTest, EveryTypeHasADrawingOfItsOwn) {
  int drawings = 0, missing = 0;
  for (const SectionCase& c : kSections) {
    SCOPED_TRACE(c.name);
    // The pictures of each value's types, to tell them apart.
    std::map<std::string, std::set<std::string>> pictures;
    for (const TypesPageRecord& page : Pages(c.name, c.layout).pages) {
      for (const std::string& key : page.typeKeys) {
        if (key.empty()) continue;
        const std::string name =
            TypeDrawingName(DrawingIssue(c.name, page), page.valueKey, key, c.layout);
        const TypeDrawing drawing = ParseTypeDrawing(Section(name));
        if (!drawing.present) {
          ++missing;
          EXPECT_EQ(name, "TM5D");
          continue;
        }
        ++drawings;
        EXPECT_TRUE(drawing.pictureDrawable) << name;
        EXPECT_TRUE(drawing.description.starts_with("$1")) << name;
        // 383 lines, no more, and ink on them.
        PictureLineReader reader(drawing.picture);
        PictureLine line;
        int lines = 0, runs = 0;
        while (reader.NextLine(line)) {
          ++lines;
          runs += static_cast<int>(line.size());
        }
        EXPECT_EQ(lines, format::kFlawPictureLines) << name;
        EXPECT_GT(runs, 500) << name;
        EXPECT_TRUE(pictures[page.valueKey].insert(drawing.picture).second)
            << name << " looks like another type of its value";
      }
    }
  }
  EXPECT_EQ(missing, 1);
  EXPECT_GT(drawings, 400);
}

TEST_F(SampleTypesDataTest, TheWatermarksStandUprightAndMirroredAboveTheTexts) {
  const std::string_view section = Section("SKVVM");
  ASSERT_FALSE(section.empty());
  // The page draws 749 lines from the second byte on, line L at design
  // y = 37.5 + L / 2 and picture unit x at design x = 17.5 + x / 2.
  PictureLineReader reader(section.substr(format::kPictureLead));
  PictureLine line;
  int lines = 0, lowest = -1;
  size_t left = 0, right = 0;
  for (; lines < 749 && reader.NextLine(line); ++lines) {
    // The upright drawing is centred on x 305 (design 170), the mirrored
    // one on x 891 (design 463): a row of the one is the other's turned over.
    std::set<int> upright, mirrored;
    for (const PictureRun& run : line) {
      for (int x = run.start; x <= run.end; ++x) (x < 598 ? upright : mirrored).insert(x);
    }
    std::set<int> turned;
    for (int x : upright) turned.insert(1195 - x);
    EXPECT_EQ(turned, mirrored) << "line " << lines;
    if (!line.empty()) lowest = lines;
    left += upright.size();
    right += mirrored.size();
  }
  EXPECT_EQ(lines, 749);
  EXPECT_GT(left, 10000u);
  EXPECT_EQ(left, right);
  // "Retvendt vandmærke" stands at y 375: the ink ends well above it.
  EXPECT_LT(37.5 + lowest / 2.0, 360);
}

}  // namespace
}  // namespace skv
