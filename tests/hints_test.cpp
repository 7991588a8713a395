// The hint line: every text of the table with its number formatting, and
// where each screen shows it.
#include "info/hints.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::RecordingLog;
using test::TextEvent;

// Checks the hint texts on bare session states and the drawing of a hint on a session with a
// window. Each HintCase pairs a message code with a setup function that writes the fields its text
// depends on; the first parameterized test stores the code, runs the setup and compares what
// HintText returns. Placement is tested apart from wording: ShowHint draws one fixed hint on
// several screens and the recording log gives back its position, colour and text.
struct HintCase {
  const char* name;
  int code;
  std::function<void(SessionState&)> setup;
  // In code page 850 bytes. Literals such as "L\x9b" "be" are split because a hex escape takes
  // every hex digit behind it, and b and e are hex digits.
  std::string expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of HintCase; a
// failure then shows the case name instead of raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

void Value(SessionState& s, const char* issue, const char* value) {
  s.selection.issueLetter = issue;
  s.selection.currentValue = value;
}

// The count of frames of a setting: settings with two periods keep the
// second list 30 settings further on.
void FrameCounts(SessionState& s, int16_t series, const char* period) {
  int16_t status = 0;
  // Each entry holds 100 plus its own index, so the expected text tells which entry was read: 161
  // for setting 31 in period "1" is entry 61, while 131 in period "2" is entry 31. The loop ends
  // at 73 because setting 43 in period "2" reads entry 43 + 30.
  for (int i = 1; i <= 73; ++i)
    s.info.frameFlawCounts.At(i, status) = static_cast<int16_t>(100 + i);
  s.info.frameFlawSeries = series;
  s.selection.framePeriod = period;
}

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<HintCase>& HintCases() {
  static const std::vector<HintCase> cases = {
      {"T4oreSeries", 1,
       [](SessionState& s) {
         // For this value the range leaves out series 4, hence two ranges around the gap.
         Value(s, "T", "4\x9b");
         s.info.seriesCount = 19;
       },
       "Serie nr. fra 1 til 3 og fra 5 til 19"},
      {"A4sSeries", 1,
       [](SessionState& s) {
         // This value counts its series from 0, where the others start at 1.
         Value(s, "A", "4s");
         s.info.seriesCount = 6;
       },
       "Serie nr. fra 0 til 6"},
      {"OneSeries", 1,
       [](SessionState& s) {
         Value(s, "A", "2s");
         s.info.seriesCount = 1;
       },
       "Kun \x82n serie"},
      {"FiveSeries", 1,
       [](SessionState& s) {
         Value(s, "A", "2s");
         s.info.seriesCount = 5;
       },
       "Serie nr. fra 1 til 5"},
      {"NegativeSeriesCount", 1,
       [](SessionState& s) {
         // The blank in front of a number comes from HintNumber, which gives none to a negative
         // one, so the text reads "til-2".
         Value(s, "A", "2s");
         s.info.seriesCount = -2;
       },
       "Serie nr. fra 1 til-2"},
      {"Settings", 2, [](SessionState& s) { s.info.frameSettingCount = 51; },
       "Setting nr. fra 1 til 17 og fra 19 til 51"},
      {"A4sSeriesZero", 3,
       [](SessionState& s) {
         // No last number is stored here, yet 18 is expected: series 0 of this value does not take
         // its limit from what the setup wrote.
         Value(s, "A", "4s");
         s.info.seriesNumber = 0;
       },
       "L\x9b"
       "be nr. fra 1 til 18"},
      {"A4sSeriesTwo", 3,
       [](SessionState& s) {
         Value(s, "A", "4s");
         int16_t status = 0;
         s.info.seriesLastNumber.At(2, status) = 95;
         s.info.seriesNumber = 2;
       },
       "L\x9b"
       "be nr. fra 1 til 95"},
      {"OtherValueSeriesZero", 3,
       [](SessionState& s) {
         Value(s, "A", "2s");
         int16_t status = 0;
         s.info.seriesLastNumber.At(0, status) = 7;
         s.info.seriesNumber = 0;
       },
       "L\x9b"
       "be nr. fra 1 til 7"},
      {"SeriesOutsideTable", 3,
       [](SessionState& s) {
         Value(s, "A", "2s");
         // A series number without an entry must give 0 as its last number, not a failure.
         s.info.seriesNumber = 40;
       },
       "L\x9b"
       "be nr. fra 1 til 0"},
      {"FrameSetting", 4, [](SessionState& s) { FrameCounts(s, 12, "1"); },
       "L\x9b"
       "be nr. fra 1 til 112"},
      {"Setting31FirstPeriod", 4, [](SessionState& s) { FrameCounts(s, 31, "1"); },
       "L\x9b"
       "be nr. fra 1 til 161"},
      {"Setting31SecondPeriod", 4, [](SessionState& s) { FrameCounts(s, 31, "2"); },
       "L\x9b"
       "be nr. fra 1 til 131"},
      {"Setting39SecondPeriod", 4, [](SessionState& s) { FrameCounts(s, 39, "2"); },
       "L\x9b"
       "be nr. fra 1 til 169"},
      {"Setting43SecondPeriod", 4, [](SessionState& s) { FrameCounts(s, 43, "2"); },
       "L\x9b"
       "be nr. fra 1 til 173"},
      {"Setting43FirstPeriod", 4, [](SessionState& s) { FrameCounts(s, 43, "1"); },
       "L\x9b"
       "be nr. fra 1 til 143"},
      {"Setting40SecondPeriod", 4, [](SessionState& s) { FrameCounts(s, 40, "2"); },
       "L\x9b"
       "be nr. fra 1 til 140"},
      {"Setting5SecondPeriod", 4, [](SessionState& s) { FrameCounts(s, 5, "2"); },
       "L\x9b"
       "be nr. fra 1 til 105"},
      {"CompositeNumbers", 5,
       [](SessionState& s) {
         s.info.compositeFirstNumber = 1;
         s.info.compositeLastNumber = 24;
       },
       "L\x9b"
       "be nr. fra 1 til 24"},
      {"UnknownValue", 6, [](SessionState&) {}, "V\x91rdi findes ikke"},
      {"Printings", 7, [](SessionState& s) { s.selection.lastPrinting = "12"; },
       "Tryk fra 1 til 12"},
      {"Positions", 8, [](SessionState&) {}, "Pos. (A/B)1 til (A/B)100"},
      {"NoComposite", 9, [](SessionState&) {}, "Samleklich\x82 ikke fundet"},
      {"NoHint", 0, [](SessionState&) {}, ""},
      {"CodeTen", 10, [](SessionState&) {}, ""},
  };
  return cases;
}

class HintTextTest : public testing::TestWithParam<HintCase> {};

TEST_P(HintTextTest, GivesTheTextOfTheTable) {
  SessionState s;
  s.info.messageCode = static_cast<int16_t>(GetParam().code);
  GetParam().setup(s);
  // Needs neither platform nor window, since the text is made without drawing.
  EXPECT_EQ(HintText(s), GetParam().expected);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(AllHints, HintTextTest, testing::ValuesIn(HintCases()),
                         [](const testing::TestParamInfo<HintCase>& info) {
                           return info.param.name;
                         });

TEST(HintNumberTest, LeadingBlankOnlyForNonNegativeNumbers) {
  EXPECT_EQ(HintNumber(0), " 0");
  EXPECT_EQ(HintNumber(5), " 5");
  EXPECT_EQ(HintNumber(-3), "-3");
}

struct PlaceCase {
  int16_t screen;
  int x, y;
};

class ShowHintTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(ShowHintTest, DrawsInRedAtTheScreensPlace) {
  test::HeadlessSession h(2);
  SessionState& s = h.s;
  const RecordingLog& log = h.log;
  // Screens without a place of their own draw where the session already stands: the cases for
  // screens 3 and 0 expect 200, 300 unchanged. The draw mode starts at 0 so that the 1 checked
  // below can only come from ShowHint.
  s.screen.drawX = 200;
  s.screen.drawY = 300;
  s.screen.drawMode = 0;
  s.info.currentScreen = GetParam().screen;
  // The text of code 8 depends on no other field, so the cases differ in place alone.
  s.info.messageCode = 8;

  ShowHint(s);

  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0].text, "Pos. (A/B)1 til (A/B)100");
  EXPECT_EQ(log.texts[0].x, GetParam().x);
  EXPECT_EQ(log.texts[0].y, GetParam().y);
  EXPECT_EQ(log.texts[0].colour, MakeColour(226, 38, 43));
  // The text style set for the hint stays in the session afterwards; later drawing starts from it.
  EXPECT_EQ(s.screen.drawMode, 1);
  EXPECT_EQ(s.screen.drawSpacing, 1);
  EXPECT_EQ(s.screen.drawSpaceWidth, 3);
  EXPECT_EQ(s.screen.drawFont, s.screen.defaultFont);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShowHintTest,
                         testing::Values(PlaceCase{1, 41, 59}, PlaceCase{5, 14, 415},
                                         PlaceCase{6, 95, 410}, PlaceCase{7, 421, 415},
                                         PlaceCase{3, 200, 300}, PlaceCase{0, 200, 300}));

}  // namespace
}  // namespace skv
