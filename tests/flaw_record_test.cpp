// Flaw records: the flaw key and its base-32 section name, the tagged fields
// on whole and on damaged records, the picture and its bounds, the
// occurrence list and the description markup.
#include "flaws/flaw_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "session/session_state.h"
#include "tests/test_support.h"

namespace skv {
namespace {

// The literal becomes a std::string before the letter is added, because a char added to a bare
// literal would move the pointer instead of appending.
std::string Tag(char letter, const std::string& text = "") {
  return std::string("\x1b*") + letter + text;
}

// Picture lines: a count byte and the bytes of the runs.
std::string Line(const std::vector<int>& bytes) {
  // The count is the number of bytes that follow, not of runs: Line({3, 9, 20, 21}) starts with 4.
  // It has to fit in one byte, so a line holds at most 255 bytes.
  std::string line(1, static_cast<char>(bytes.size()));
  for (int b : bytes) line += static_cast<char>(b);
  return line;
}

// Each line is five bytes: the count 4, the run 10 to 20 and a run from 30 to 40 + i % 50. The
// changing end makes a skipped or repeated line show up in a comparison, and since no value
// reaches 255 the escape never comes into play.
std::string Picture(int lines) {
  std::string picture;
  for (int i = 0; i < lines; ++i) picture += Line({10, 20, 30, static_cast<uint8_t>(40 + i % 50)});
  return picture;
}

// The first two strings go into MakeFlawKey; key is what it must return and sectionName what that
// key must turn into. An empty sectionName means that no record can exist for the key.
struct KeyCase {
  const char* name;
  const char* valueCode;
  const char* cliche;
  const char* key;
  const char* sectionName;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class FlawKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(FlawKeyTest, MakesTheKeyAndItsSectionName) {
  const KeyCase& c = GetParam();
  const std::string key = MakeFlawKey(c.valueCode, c.cliche);
  EXPECT_EQ(key, c.key);
  EXPECT_EQ(FlawSectionName(key), c.sectionName);
}

// The number behind the dash is written with two digits that run from 1 to 9 and then from A = 10
// to W = 32. So 45 = 1 x 32 + 13 gives "1D", 345 = 10 x 32 + 25 gives "AP", and the largest, 32 x
// 32 + 32 = 1056, gives "WW". A series number in front of the point moves before the dash
// unchanged. The "M4\x9b" literals are split because the hex escape would otherwise swallow the 2
// after it.
INSTANTIATE_TEST_SUITE_P(
    Keys, FlawKeyTest,
    testing::Values(KeyCase{"SeriesNumber", "A4s", "2.45", "A4s2-45", "A4s2-1D"},
                    KeyCase{"PlateCode", "P4s", "2.345", "P4s2-345", "P4s2-AP"},
                    KeyCase{"BareNumber", "A4s", "45", "A4s-45", "A4s-1D"},
                    KeyCase{"One", "A4s", "1", "A4s-1", "A4s-01"},
                    KeyCase{"Ten", "A4s", "10", "A4s-10", "A4s-0A"},
                    // A remainder of 0 is written as 32 with the high digit one less.
                    KeyCase{"ThirtyTwo", "A4s", "32", "A4s-32", "A4s-0W"},
                    KeyCase{"ThirtyThree", "A4s", "33", "A4s-33", "A4s-11"},
                    KeyCase{"Hundred", "A4s", "100", "A4s-100", "A4s-34"},
                    KeyCase{"P4sLargest", "P4s", "3.699", "P4s3-699", "P4s3-LR"},
                    KeyCase{"L4sLargest", "L4s", "4.899", "L4s4-899", "L4s4-S3"},
                    KeyCase{"Ore", "M4\x9b", "2.45",
                            "M4\x9b"
                            "2-45",
                            "M4\x9b"
                            "2-1D"},
                    KeyCase{"Largest", "A4s", "1056", "A4s-1056", "A4s-WW"},
                    // No number, no record: never a digit below "0".
                    KeyCase{"QuestionMark", "A4s", "?", "A4s-?", ""},
                    KeyCase{"SeriesWithoutNumber", "A4s", "2.", "A4s2-", ""},
                    KeyCase{"Empty", "A4s", "", "A4s-", ""},
                    KeyCase{"Zero", "A4s", "0", "A4s-0", ""},
                    KeyCase{"TooLarge", "A4s", "1057", "A4s-1057", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a number behind a dash is converted; the 28 here would otherwise become "0S".
TEST(FlawSectionName, AKeyWithoutDashIsItsOwnName) { EXPECT_EQ(FlawSectionName("T28"), "T28"); }

// ---------------------------------------------------------------------------
// Parsing

std::string WholeRecord() {
  // The orientation is the first byte, without a tag. A text ends where the next tag begins, so
  // the picture tag comes last: it closes the "v" text, and the picture takes the rest of the
  // section.
  return "O" + Tag('d', "$1Hak i rammen$POV03$h40,12,hak") + Tag('m', "2a") +
         Tag('t', "H4s1   A45    -4s2-3  B7     ") + Tag('v', "vandrer") + Tag('b') + Picture(383);
}

TEST(ParseFlawRecord, ReadsEveryField) {
  const FlawRecord r = ParseFlawRecord(WholeRecord());
  ASSERT_TRUE(r.present);
  EXPECT_EQ(r.orientation, 'O');
  EXPECT_EQ(r.description, "$1Hak i rammen$POV03$h40,12,hak");
  EXPECT_EQ(r.typeText, "2a");
  // The blanks at the end stay, unlike those of the description and the type, because the
  // occurrence list is read by column.
  EXPECT_EQ(r.occurrences, "H4s1   A45    -4s2-3  B7     ");
  EXPECT_EQ(r.wanderText, "vandrer");
  EXPECT_EQ(r.picture, Picture(383));
  EXPECT_TRUE(r.pictureDrawable);
}

// When present is false the texts are expected empty as well, even if the section holds readable
// ones, as in NoPictureTag.
struct DamageCase {
  const char* name;
  std::string section;
  bool present;
  std::string description, type, occurrences;
  bool drawable;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFlawRecordTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFlawRecordTest, GivesEmptyFieldsOrNoRecord) {
  const DamageCase& c = GetParam();
  const FlawRecord r = ParseFlawRecord(c.section);
  EXPECT_EQ(r.present, c.present);
  EXPECT_EQ(r.description, c.description);
  EXPECT_EQ(r.typeText, c.type);
  EXPECT_EQ(r.occurrences, c.occurrences);
  EXPECT_EQ(r.pictureDrawable, c.drawable);
}

// Longer than the 560-byte window on its own, so whatever follows it in a section lies outside the
// search.
const std::string kLongText(600, 'x');

// The two-byte minimum for a text is applied before trailing blanks are cut: "2" is dropped, while
// "3 " passes and is then shortened to "3". A record needs both ten bytes and a picture tag within
// the window; a picture that is too short to draw still leaves the record present.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFlawRecordTest,
    testing::Values(
        DamageCase{"Empty", "", false, "", "", "", false},
        DamageCase{"ShorterThanTen", " " + Tag('b', "\x02\x01"), false, "", "", "", false},
        DamageCase{"NoPictureTag",
                   " " + Tag('d', "$1tekst") + Tag('m', "12") + std::string(20, 'z'), false, "", "",
                   "", false},
        // A one-byte text is none; a text without a following tag too.
        DamageCase{"OneByteText", " " + Tag('m', "2") + Tag('b') + Picture(5), true, "", "", "",
                   true},
        DamageCase{"TextWithoutFollowingTag", " " + Tag('b') + Picture(5) + Tag('d', "$1efter"),
                   true, "", "", "", true},
        DamageCase{"MissingFields", " " + Tag('m', "17") + Tag('b') + Picture(5), true, "", "17",
                   "", true},
        DamageCase{"TrailingBlanks",
                   " " + Tag('d', "$1hak   ") + Tag('m', "3 ") + Tag('b') + Picture(5), true,
                   "$1hak", "3", "", true},
        DamageCase{"PictureTooShortToDraw", " " + Tag('m', "17") + Tag('b') + "\x02\x01\x03", true,
                   "", "17", "", false},
        // Only the first 560 bytes are searched: a picture tag behind them
        // is no picture, a text running past them has no end.
        DamageCase{"PictureTagBeyondTheWindow", " " + Tag('d', kLongText) + Tag('b') + Picture(5),
                   false, "", "", "", false},
        DamageCase{"TextEndingBeyondTheWindow",
                   " " + Tag('m', "12") + Tag('b') + Tag('d', kLongText) + Tag('t', "x"), true, "",
                   "12", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first 560 bytes hold the fields; the picture goes on behind them to
// the end of the section, and no further.
TEST(LoadFlawRecord, APictureLongerThanTheWindowEndsAtTheSectionEnd) {
  // 9 bytes of header and tags and 383 x 5 of picture make 1924 bytes, far more than the 560 that
  // are searched for fields.
  const std::string record = " " + Tag('m', "12") + Tag('b') + Picture(383);
  ASSERT_GT(record.size(), 1000u);
  // This section starts like a valid picture line, so a load that ran on into it would lengthen
  // the picture and fail the comparison.
  const std::string next = Line({1, 2}) + std::string(600, '\x05');
  auto fx = test::BuildFixture({{"a.bin", record}, {"b.bin", next}},
                               "A4s-01 bytes a.bin\nA4s-02 bytes b.bin\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  SessionState s;
  ASSERT_TRUE(test::OpenDataFile(s, fx.dataFile));
  LoadFlawRecord(s, "A4s-1");
  ASSERT_TRUE(s.flaws.record.present);
  EXPECT_EQ(s.flaws.record.picture, Picture(383));
  EXPECT_TRUE(s.flaws.record.pictureDrawable);
  EXPECT_EQ(s.flaws.record.typeText, "12");
  // The key is kept as it was passed in, not as the section name "A4s-01" it was looked up by.
  EXPECT_EQ(s.flaws.flawKey, "A4s-1");
}

TEST(LoadFlawRecord, EmptiesTheFieldsOfThePreviousCliche) {
  // "1D" is 45 in the section name, so only the key "A4s2-45" finds this record.
  auto fx = test::BuildFixture({{"a.bin", WholeRecord()}}, "A4s2-1D bytes a.bin\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  SessionState s;
  ASSERT_TRUE(test::OpenDataFile(s, fx.dataFile));
  LoadFlawRecord(s, "A4s2-45");
  ASSERT_TRUE(s.flaws.record.present);
  EXPECT_EQ(s.flaws.record.orientation, 'O');
  EXPECT_EQ(s.flaws.record.wanderText, "vandrer");

  // The first key gives a proper section name, "A4s2-1E", that the data file lacks; the other two
  // give no name at all. Both ways must clear the record.
  for (const char* key : {"A4s2-46", "A4s2-?", "A4s2-"}) {
    SCOPED_TRACE(key);
    // Loaded again on every turn, so that there are filled fields for the next call to empty.
    LoadFlawRecord(s, "A4s2-45");
    LoadFlawRecord(s, key);
    EXPECT_FALSE(s.flaws.record.present);
    EXPECT_EQ(s.flaws.record.description, "");
    EXPECT_EQ(s.flaws.record.typeText, "");
    EXPECT_EQ(s.flaws.record.occurrences, "");
    EXPECT_EQ(s.flaws.record.wanderText, "");
    EXPECT_EQ(s.flaws.record.orientation, ' ');
    EXPECT_EQ(s.flaws.record.picture, "");
    EXPECT_FALSE(s.flaws.record.pictureDrawable);
  }
}

// ---------------------------------------------------------------------------
// Picture lines

TEST(DecodeFlawPicture, ReadsRunsWithTheEscapeOffset) {
  // Line 1: two runs. Line 2: empty. Line 3: 255 moves the rest of the line
  // on by 255 (and counts towards the line's bytes). Line 4: two escapes.
  const std::string picture =
      Line({3, 9, 20, 21}) + Line({}) + Line({5, 10, 255, 10, 20}) + Line({255, 255, 90, 100});
  const std::vector<PictureLine> lines = DecodeFlawPicture(picture, 6);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], (PictureLine{{3, 9}, {20, 21}}));
  EXPECT_TRUE(lines[1].empty());
  // The escape adds 255 to what follows it: 10 and 20 become 265 and 275. In the next line two
  // escapes add up to 510, so 90 and 100 become 600 and 610.
  EXPECT_EQ(lines[2], (PictureLine{{5, 10}, {265, 275}}));
  EXPECT_EQ(lines[3], (PictureLine{{600, 610}}));
  EXPECT_TRUE(lines[4].empty()) << "lines the data do not reach are empty";
  EXPECT_TRUE(lines[5].empty());
}

TEST(DecodeFlawPicture, ALineCutOffByTheEndKeepsItsRuns) {
  // Cutting three of the seven bytes leaves the count 6 and then 3, 9 and 20. The 20 has lost its
  // end, so that run is dropped and only the complete one stays.
  std::string picture = Line({3, 9, 20, 21, 30, 31});
  picture.resize(picture.size() - 3);  // the count says 6, only 3 remain
  const std::vector<PictureLine> lines = DecodeFlawPicture(picture, 2);
  EXPECT_EQ(lines[0], (PictureLine{{3, 9}}));
  EXPECT_TRUE(lines[1].empty());
}

TEST(DecodeFlawPicture, ReadsNoMoreLinesThanAsked) {
  // Without a second argument the limit is kFlawPictureLines. The last line read has index 382, so
  // the final 17 of the 400 lines are ignored.
  const std::vector<PictureLine> lines = DecodeFlawPicture(Picture(400));
  ASSERT_EQ(lines.size(), static_cast<size_t>(kFlawPictureLines));
  EXPECT_EQ(lines.back(), (PictureLine{{10, 20}, {30, 40 + 382 % 50}}));
}

// ---------------------------------------------------------------------------
// Occurrences and markup

TEST(SplitOccurrences, SplitsSheetLetterAndPosition) {
  // Repeat code, value + printing (6), position (4), the rest (4).
  const std::string text = std::string("H") + "4s1   " + "A45 " + "    " +  //
                           "K" + "4o12  " + "45  " + "1x2 " +               //
                           "-" + "4s2-3 " + "B7  " + "    " +               //
                           "V" + "4s9   " + "1";
  // Each entry takes 15 bytes. If the position field starts with a letter, that becomes the sheet
  // letter and three characters remain; otherwise the sheet letter is blank and all four stay, as
  // in "45  ". The last entry stops after 8 bytes and still counts.
  const std::vector<OccurrenceEntry> entries = SplitOccurrences(text);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].repeatCode, 'H');
  EXPECT_EQ(entries[0].printingCode, "4s1   ");
  EXPECT_EQ(entries[0].sheetLetter, 'A');
  EXPECT_EQ(entries[0].position, "45 ");
  EXPECT_EQ(entries[1].repeatCode, 'K');
  EXPECT_EQ(entries[1].printingCode, "4o12  ");
  EXPECT_EQ(entries[1].sheetLetter, ' ');
  EXPECT_EQ(entries[1].position, "45  ");
  EXPECT_EQ(entries[1].rest, "1x2 ");
  EXPECT_EQ(entries[2].printingCode, "4s2-3 ");
  EXPECT_EQ(entries[2].position, "7  ");
  EXPECT_EQ(entries[3].position, "1   ") << "a short last entry is padded";
}

TEST(ParseFlawMarkup, ReadsMarkersLegendAndLabels) {
  const std::string description =
      "ignored$POV03\x9dH12XH05HO07$1ny klich\x82$3<<venstre$1erstattet$h40,12,hak$v0,5,nul"
      "$o12,30,op$nA$zanden$P$n7,8$";
  // The item's first character selects its kind: P is followed by markers of two letters and two
  // digits, a digit is the index of a legend line, and h, v, o or n starts a label "X,Y,text". The
  // unknown "z" item and the bare "P" add nothing, and "n7,8" is a label with empty text.
  const FlawMarkup m = ParseFlawMarkup(description);
  EXPECT_EQ(m.markers, (std::vector<EdgeMarker>{{"OV", 3}, {"OH", 12}, {"HO", 7}}))
      << "\"ØH\" reads as OH; XH is no edge";
  EXPECT_EQ(m.legend[1], "erstattet") << "a later item replaces the line";
  EXPECT_EQ(m.legend[3], "<<venstre");
  EXPECT_EQ(m.legend[2], "");
  EXPECT_EQ(m.labels,
            (std::vector<FlawLabel>{{'h', 40, 12, "hak"}, {'o', 12, 30, "op"}, {'n', 7, 8, ""}}))
      << "a label whose X is 0, or without numbers, is left out";
}

TEST(ParseFlawMarkup, TextBeforeTheFirstItemIsNoItem) {
  // The text holds a legend digit, a label and a marker in valid form, so only the absence of a
  // dollar keeps them out.
  const FlawMarkup m = ParseFlawMarkup("1tekst h40,12,x POV03");
  EXPECT_TRUE(m.markers.empty());
  EXPECT_TRUE(m.labels.empty());
  for (const std::string& line : m.legend) EXPECT_EQ(line, "");
}

TEST(DollarItems, TheTextBehindEachDollarUpToTheNext) {
  struct Case {
    const char* text;
    // The views do not own their characters; the expected ones point into string literals, which
    // outlive the test.
    std::vector<std::string_view> items;
  };
  // Empty items are left out, so "$" and doubled dollars yield nothing, while blanks at the end of
  // an item are kept.
  const Case cases[] = {
      {"", {}},           {"no items", {}},
      {"$", {}},          {"before$1a$2b", {"1a", "2b"}},
      {"$$1a$$", {"1a"}}, {"$R28.45 $Q line two ", {"R28.45 ", "Q line two "}},
  };
  for (const Case& c : cases) EXPECT_EQ(DollarItems(c.text), c.items) << c.text;
}

}  // namespace
}  // namespace skv
