// The records of the type pages read from made-up section bytes: where the
// pages end (the "*" record, the section's end, the notes behind the 16
// page records), the search for a value's first page, the value keys a
// typed text gives, and the names, labels, titles and page numbers the
// pages draw.
#include "types/types_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_format.h"

namespace skv {
namespace {

// A page record: value key, page, count, the six type keys; padded to the
// record size of the layout.
std::string PageRecord(const std::string& value, int page, int total,
                       const std::vector<std::string>& keys,
                       size_t size = format::kTypesRecordSize) {
  auto right3 = [](int n) {
    std::string t = std::to_string(n);
    return std::string(3 - t.size(), ' ') + t;
  };
  std::string record = value + std::string(4 - value.size(), ' ') + right3(page) + right3(total);
  record += "  ";
  for (const std::string& key : keys) record += key + std::string(4 - key.size(), ' ');
  record.resize(size, ' ');
  return record;
}

std::string NoteRecord(const std::string& start, char code, const std::string& text) {
  std::string record = start + code + " " + text;
  record.resize(format::kTypesRecordSize, ' ');
  return record;
}

std::string EndRecord(size_t size = format::kTypesRecordSize) {
  std::string record = "*";
  record.resize(size, ' ');
  return record;
}

// Sixteen pages of two values, notes, the end record and, behind it, what
// looks like more pages.
std::string ClassicSection() {
  std::string bytes;
  for (int page = 1; page <= 10; ++page)
    bytes += PageRecord("2s", page, 10, {"1", "2", "3", "", "5", ""});
  for (int page = 1; page <= 6; ++page) bytes += PageRecord("4s", page, 6, {"1-2", "12a"});
  bytes += NoteRecord("2s ", 'A', "Typernes kendetegn:");
  bytes += NoteRecord("4s ", 'C', "M.1  ring");
  bytes += EndRecord();
  bytes += PageRecord("8s", 1, 1, {"1"});
  return bytes;
}

TEST(TypesSectionTest, SixteenPageRecordsThenNotesUpToTheEndRecord) {
  const TypesSection section = ReadTypesSection(ClassicSection(), TypesLayout::kClassic);
  ASSERT_EQ(section.pages.size(), 16u) << "the notes are no pages, the record behind * nothing";
  EXPECT_EQ(section.pages[0].valueKey, "2s  ");
  EXPECT_EQ(section.pages[0].pageNumber, 1);
  EXPECT_EQ(section.pages[0].pageTotal, 10);
  EXPECT_EQ(section.pages[0].typeKeys,
            (std::array<std::string, kTypeCells>{"1", "2", "3", "", "5", ""}));
  EXPECT_EQ(section.pages[15].valueKey, "4s  ");
  EXPECT_EQ(section.pages[15].pageNumber, 6);
  EXPECT_EQ(section.pages[15].typeKeys[1], "12a");
  ASSERT_EQ(section.notes.size(), 2u);
  EXPECT_EQ(section.notes[1].valueStart, "4s ");
  EXPECT_EQ(section.notes[1].rowCode, 'C');
  EXPECT_EQ(section.notes[1].text, "M.1  ring");
}

TEST(TypesSectionTest, EndsAtTheEndRecordOrTheSectionEnd) {
  const std::string three =
      PageRecord("2s", 1, 3, {"1"}) + PageRecord("2s", 2, 3, {"2"}) + PageRecord("2s", 3, 3, {"3"});
  struct Case {
    const char* name;
    std::string bytes;
    size_t pages;
  };
  for (const Case& c : {
           Case{"an end record after three pages", three + EndRecord() + three, 3},
           Case{"no end record", three, 3},
           Case{"a last record cut short", three + three.substr(0, 40), 3},
           Case{"an end record first", EndRecord() + three, 0},
           Case{"nothing", "", 0},
           Case{"less than a record", "2s    1  1", 0},
       }) {
    SCOPED_TRACE(c.name);
    const TypesSection section = ReadTypesSection(c.bytes, TypesLayout::kClassic);
    EXPECT_EQ(section.pages.size(), c.pages);
    EXPECT_TRUE(section.notes.empty());
  }
}

TEST(TypesSectionTest, BicolouredRecordsAre36BytesAndAllPages) {
  constexpr size_t kSize = format::kBicolouredTypesRecordSize;
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += PageRecord("4s", i + 1, 20, {"1", "2a"}, kSize);
  bytes += PageRecord("R2", 1, 1, {"2A", "2B", "2C", "2D", "2E", "2F"}, kSize);
  bytes += EndRecord(kSize);
  const TypesSection section = ReadTypesSection(bytes, TypesLayout::kBicoloured);
  ASSERT_EQ(section.pages.size(), 21u) << "no notes behind the first 16";
  EXPECT_TRUE(section.notes.empty());
  EXPECT_EQ(section.pages[20].valueKey, "R2  ");
  EXPECT_EQ(section.pages[20].typeKeys[5], "2F");
  // The same bytes read as 64-byte records are something else.
  EXPECT_NE(ReadTypesSection(bytes, TypesLayout::kClassic).pages.size(), 21u);
}

TEST(TypesSectionTest, AValueIsSearchedFromThePageShownThenFromTheFirst) {
  const TypesSection section = ReadTypesSection(ClassicSection(), TypesLayout::kClassic);
  struct Case {
    const char* key;
    int from;
    int found;
  };
  for (const Case& c : {
           Case{"2s  ", 0, 0}, Case{"2s  ", 4, 4},  // the page shown again
           Case{"2s  ", 12, 0},                     // behind its pages: from the first
           Case{"4s  ", 0, 10}, Case{"4s  ", 13, 13},
           Case{"4s  ", 99, 10},                       // a page beyond the section
           Case{"4s  ", -1, 10}, Case{"8s  ", 0, -1},  // behind the end record
           Case{"4s ", 0, -1},                         // the whole key
       }) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from));
    EXPECT_EQ(FindValuePage(section, c.key, c.from), c.found);
  }
  EXPECT_EQ(FindValuePage(TypesSection{}, "2s  ", 0), -1);
}

TEST(TypesTextTest, ValueKeysOfTypedTexts) {
  struct Case {
    const char* typed;
    TypesLayout layout;
    const char* key;
  };
  for (const Case& c : {
           Case{"4s", TypesLayout::kClassic, "4s  "},
           Case{"100A", TypesLayout::kClassic, "100a"},
           Case{"5\x9b", TypesLayout::kClassic, "5\x9b  "},
           Case{"R", TypesLayout::kClassic, "R   "},
           Case{"r2", TypesLayout::kClassic, "R   "},
           Case{"R4", TypesLayout::kBicoloured, "R4  "},
           Case{"r5", TypesLayout::kBicoloured, "R5  "},
           Case{"16s", TypesLayout::kBicoloured, "16s "},
           Case{"123456", TypesLayout::kClassic, "1234"},
           Case{"", TypesLayout::kClassic, "    "},
       }) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ValueKeyOfTyped(c.typed, c.layout), c.key);
  }
  EXPECT_EQ(ValueKeyOfValue("4s"), "4s  ");
  EXPECT_EQ(ValueKeyOfValue("100a"), "100a");
}

TEST(TypesTextTest, DrawingNamesLabelsTitlesAndPageNumbers) {
  constexpr TypesLayout kClassic = TypesLayout::kClassic;
  constexpr TypesLayout kBicoloured = TypesLayout::kBicoloured;
  EXPECT_EQ(TypeDrawingName("A", "4s  ", "12", kClassic), "A4sM12");
  EXPECT_EQ(TypeDrawingName("A", "4s  ", "1-2", kClassic), "A4sM1-2");
  EXPECT_EQ(TypeDrawingName("I", "R   ", "I1OR", kClassic), "TMI1OR");
  EXPECT_EQ(TypeDrawingName("T", "25a ", "3", kClassic), "T25aM3");
  EXPECT_EQ(TypeDrawingName("T", "2s  ", "1", kBicoloured), "T2sM1");
  EXPECT_EQ(TypeDrawingName("T", "R4  ", "4A", kBicoloured), "TM4A");

  struct Label {
    const char* key;
    const char* value;
    TypesLayout layout;
    const char* label;
  };
  for (const Label& c : {
           Label{"1-2", "4s  ", kClassic, "M.1`2"},
           Label{"12a", "4s  ", kClassic, "M.12a"},
           Label{"IRR", "R   ", kClassic, ""},
           Label{"IOR", "R   ", kClassic, ""},
           Label{"I1", "R   ", kClassic, "M.1"},
           Label{"I1OR", "R   ", kClassic, "M.1"},
           Label{"I2", "R   ", kClassic, "M.2"},
           Label{"I2OR", "R   ", kClassic, "M.2"},
           Label{"3", "4s  ", kBicoloured, "OM.3"},
           Label{"4A", "R4  ", kBicoloured, "RM.4A"},
       }) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(TypeLabel(c.key, c.value, c.layout), c.label);
  }

  EXPECT_EQ(TypesPageTitle("4s  ", " 1864 Udgaven", kClassic),
            "Typer p\x86 4 skilling 1864 Udgaven");
  EXPECT_EQ(TypesPageTitle("1c  ", " Kvadratisk", kClassic), "Typer p\x86 1 cent Kvadratisk");
  EXPECT_EQ(TypesPageTitle("R   ", " Island Ovaltype", kClassic),
            "Typer p\x86 Rammer p\x86 tofarvede Island Ovaltype");
  EXPECT_EQ(TypesPageTitle("5\x9b  ", " Tofarvet", kBicoloured),
            "Ovaltyper p\x86 5 \x9bre Tofarvet");
  EXPECT_EQ(TypesPageTitle("R4  ", " Tofarvet", kBicoloured), "Rammetyper i hovedgruppe R4");

  TypesPageRecord page;
  page.pageNumber = 2;
  page.pageTotal = 2;
  EXPECT_EQ(TypesPageIndicator(page, kClassic), "Side 2 af 2");
  page.pageNumber = 0;
  EXPECT_EQ(TypesPageIndicator(page, kClassic), "( Ingen typer er registreret )");
  EXPECT_EQ(TypesPageIndicator(page, kBicoloured), "( Ingen ovaltyper er registreret )");
}

// A value whose records give a page beyond their count ("Side 7 af 4") has
// its pages numbered by their places among its records; the numbers as
// stored stay for the data check, and a value whose pages agree keeps its
// own numbers.
TEST(TypesSectionTest, PagesThatContradictTheirCountAreNumberedByTheirPlaces) {
  const std::string bytes = PageRecord("2s", 1, 2, {"1"}) + PageRecord("4s", 1, 4, {"1"}) +
                            PageRecord("2s", 2, 2, {"2"}) + PageRecord("4s", 7, 4, {"2"}) +
                            PageRecord("8s", 0, 0, {}) + EndRecord();
  const TypesSection section = ReadTypesSection(bytes, TypesLayout::kClassic);
  ASSERT_EQ(section.pages.size(), 5u);
  struct Shown {
    int number, total;
    bool renumbered;
    const char* indicator;
  };
  const Shown expected[] = {
      {1, 2, false, "Side 1 af 2"},
      {1, 2, true, "Side 1 af 2"},
      {2, 2, false, "Side 2 af 2"},
      {2, 2, true, "Side 2 af 2"},
      {0, 0, false, "( Ingen typer er registreret )"},
  };
  for (size_t i = 0; i < section.pages.size(); ++i) {
    SCOPED_TRACE(i);
    const TypesPageRecord& page = section.pages[i];
    EXPECT_EQ(page.pageNumber, expected[i].number);
    EXPECT_EQ(page.pageTotal, expected[i].total);
    EXPECT_EQ(page.renumbered, expected[i].renumbered);
    EXPECT_EQ(TypesPageIndicator(page, TypesLayout::kClassic), expected[i].indicator);
  }
  EXPECT_EQ(section.pages[3].storedNumber, 7);
  EXPECT_EQ(section.pages[3].storedTotal, 4);
  EXPECT_EQ(section.pages[1].storedNumber, 1);
}

// A tagged record: orientation, description, the picture tag and the picture.
std::string Drawing(const std::string& description, const std::string& picture) {
  return "N\x1b*d" + description + "\x1b*b" + picture;
}

TEST(TypeDrawingTest, TheDescriptionAndThePictureToTheSectionsEnd) {
  const std::string picture(2000, '\x02');  // runs on far beyond the part searched
  const TypeDrawing drawing = ParseTypeDrawing(Drawing("$1Ring$", picture));
  EXPECT_TRUE(drawing.present);
  EXPECT_EQ(drawing.description, "$1Ring$");
  EXPECT_EQ(drawing.picture, picture);
  EXPECT_TRUE(drawing.pictureDrawable);

  // Fewer than ten bytes of picture: the description stays, nothing is drawn.
  const TypeDrawing shortPicture = ParseTypeDrawing(Drawing("$1Ring$", "\x01\x02\x03"));
  EXPECT_TRUE(shortPicture.present);
  EXPECT_FALSE(shortPicture.pictureDrawable);

  // The fields are searched in the first 480 bytes only.
  const std::string longText(480, 'x');
  const TypeDrawing beyond = ParseTypeDrawing(Drawing(longText, picture));
  EXPECT_FALSE(beyond.present);
  EXPECT_TRUE(beyond.description.empty());
  EXPECT_TRUE(beyond.picture.empty());

  EXPECT_FALSE(ParseTypeDrawing("").present);
  EXPECT_FALSE(ParseTypeDrawing("N\x1b*d$1Ring$ without a picture tag").present);
}

}  // namespace
}  // namespace skv
