// The screens' identity table, the route table with its bicoloured twins,
// the dispatcher and the shared key loop.
#include "session/screen_routes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/screen_id.h"
#include "session/screen_loop.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "shell/program_routes.h"
#include "tests/test_support.h"

namespace skv {
namespace {

// ---------------------------------------------------------------------------
// Codes

struct CodeCase {
  ScreenId screen;
  int exitTarget;
  int screenCode;
  // First of the screen's issue lines. The starts 1, 9, 17 and 25 lie eight apart, and 0 stands
  // where the table gives a screen none.
  int issueLinesFirst;
};

// The numbers the screens hand over with and that the shared displays read;
// the issue lines are blocks of the data file's INFOF0 sections.
TEST(ScreenCodes, OneTableGivesEveryScreensNumbers) {
  // A bicoloured twin carries the same three numbers as its single-coloured screen: both searches
  // have 3, 1 and 1. The numbers alone therefore cannot tell the twins apart; the route lookup
  // does that from the issue. Exit target and screen code are separate numberings that differ for
  // the start screen (1 and 0) and the searches (3 and 1), so one must not be used for the other.
  const std::vector<CodeCase> cases = {
      {ScreenId::kStartScreen, 1, 0, 0},      {ScreenId::kSearch, 3, 1, 1},
      {ScreenId::kSheetView, 5, 5, 9},        {ScreenId::kClicheFlaws, 6, 6, 17},
      {ScreenId::kComposite, 7, 7, 25},       {ScreenId::kTypes, 8, 8, 0},
      {ScreenId::kSearchBicoloured, 3, 1, 1}, {ScreenId::kSheetViewBicoloured, 5, 5, 9},
      {ScreenId::kFrameOvalFlaws, 6, 6, 17},  {ScreenId::kCompositeBicoloured, 7, 7, 25},
      {ScreenId::kTypesBicoloured, 8, 8, 0},  {ScreenId::kWatermarks, 0, 0, 0},
      {ScreenId::kInformationPage, 0, 0, 0},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(std::string(ScreenName(c.screen)));
    EXPECT_EQ(ExitTargetCode(c.screen), c.exitTarget);
    EXPECT_EQ(ScreenCode(c.screen), c.screenCode);
    EXPECT_EQ(IssueLinesFirst(c.screen), c.issueLinesFirst);
  }
}

TEST(ScreenCodes, HandOverNumbersNameTheSingleColouredScreens) {
  for (const ScreenFacts& facts : kScreenFacts) {
    // An exit target of 0 is shared by screens that are not handed over to by number, such as the
    // watermarks and the information page. Looking 0 up gives the start screen, so there is no
    // round trip to check for them.
    if (facts.exitTarget == 0) continue;
    // The lookup leads back to the single-coloured screen even from a twin's row: the bicoloured
    // search has 3, and 3 gives kSearch.
    EXPECT_EQ(ScreenOfExitTarget(facts.exitTarget), facts.singleColoured) << facts.name;
  }
  // Numbers that belong to no screen, be they gaps, negative or too large, fall back to the start
  // screen, so a wrong hand-over still lands on a real one.
  for (int other : {0, 2, 4, 9, -1, 100}) {
    EXPECT_EQ(ScreenOfExitTarget(other), ScreenId::kStartScreen) << other;
  }
}

TEST(ScreenCodes, EveryScreenHasANameOfItsOwn) {
  for (const ScreenFacts& a : kScreenFacts) {
    // Finding a row by its id must give that same row. Comparing names is enough, because the
    // inner loop shows that no two rows share one.
    EXPECT_EQ(FactsOf(a.id).name, a.name);
    for (const ScreenFacts& b : kScreenFacts) {
      // Addresses are compared, so a row is skipped only against itself; two rows with equal
      // contents would still be caught.
      if (&a != &b) {
        EXPECT_NE(a.name, b.name);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// The program's routes

struct RouteCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores, as GoogleTest demands.
  const char* name;
  ScreenId target;
  const char* issue;
  int icelandGroup;
  // The screen expected after the twin is chosen, or kEnd when the table has no route for the
  // target.
  ScreenId entered;
  // Whether the resolved route must have a function to call; a null entry is how a missing screen
  // shows.
  bool written;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class ProgramRouteTest : public testing::TestWithParam<RouteCase> {};

TEST_P(ProgramRouteTest, BicolouredIssueGetsTheTwin) {
  const RouteCase& c = GetParam();
  // Only the lookup runs here. No screen is entered, so the real routes can be checked without a
  // platform or a session.
  const ResolvedRoute route = ResolveRoute(ProgramRoutes(), c.target, c.issue, c.icelandGroup);
  EXPECT_EQ(route.screen, c.entered);
  EXPECT_EQ(route.entry != nullptr, c.written);
}

// Only issue T leads to a twin, and the Iceland group changes the outcome for the type pages
// alone: T with group 1 keeps the bicoloured search, flaws and composite, yet gets the plain
// kTypes. The last case asks for a page that is no route and must get kEnd with a null entry.
INSTANTIATE_TEST_SUITE_P(
    Routes, ProgramRouteTest,
    testing::Values(
        RouteCase{"StartForEveryIssue", ScreenId::kStartScreen, "T", 0, ScreenId::kStartScreen,
                  true},
        RouteCase{"Search", ScreenId::kSearch, "A", 0, ScreenId::kSearch, true},
        RouteCase{"SearchOfIceland", ScreenId::kSearch, "I", 1, ScreenId::kSearch, true},
        RouteCase{"BicolouredSearch", ScreenId::kSearch, "T", 0, ScreenId::kSearchBicoloured, true},
        RouteCase{"BicolouredSearchOfAnIcelandAurValue", ScreenId::kSearch, "T", 1,
                  ScreenId::kSearchBicoloured, true},
        RouteCase{"SheetView", ScreenId::kSheetView, "V", 0, ScreenId::kSheetView, true},
        RouteCase{"BicolouredSheetView", ScreenId::kSheetView, "T", 0,
                  ScreenId::kSheetViewBicoloured, true},
        RouteCase{"FrameAndOvalFlaws", ScreenId::kClicheFlaws, "T", 0, ScreenId::kFrameOvalFlaws,
                  true},
        RouteCase{"FrameAndOvalFlawsOfAnIcelandAurValue", ScreenId::kClicheFlaws, "T", 1,
                  ScreenId::kFrameOvalFlaws, true},
        RouteCase{"ClicheFlaws", ScreenId::kClicheFlaws, "P", 0, ScreenId::kClicheFlaws, true},
        RouteCase{"ClicheFlawsOfIceland", ScreenId::kClicheFlaws, "I", 1, ScreenId::kClicheFlaws,
                  true},
        RouteCase{"Composite", ScreenId::kComposite, "M", 0, ScreenId::kComposite, true},
        RouteCase{"CompositeOfIceland", ScreenId::kComposite, "I", 1, ScreenId::kComposite, true},
        RouteCase{"BicolouredComposite", ScreenId::kComposite, "T", 0,
                  ScreenId::kCompositeBicoloured, true},
        RouteCase{"BicolouredCompositeOfAnIcelandAurValue", ScreenId::kComposite, "T", 1,
                  ScreenId::kCompositeBicoloured, true},
        RouteCase{"BicolouredTypes", ScreenId::kTypes, "T", 0, ScreenId::kTypesBicoloured, true},
        // The Iceland aur values of the bicoloured issue show the Iceland type pages.
        RouteCase{"TypesOfAnIcelandAurValue", ScreenId::kTypes, "T", 1, ScreenId::kTypes, true},
        RouteCase{"Types", ScreenId::kTypes, "M", 0, ScreenId::kTypes, true},
        RouteCase{"PagesAreNoRoutes", ScreenId::kWatermarks, "A", 0, ScreenId::kEnd, false}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The dispatcher on routes of fakes: each fake notes its visit and hands over
// to the next screen of a plan.

struct Visit {
  std::string screen;
  // The issue letter at the moment of the visit, copied so that later changes to the selection do
  // not alter the record.
  std::string issue;
};
// The fakes are plain functions in a constexpr table and cannot carry state, so their record and
// their plan live at namespace scope. SetUp has to clear both, or one test would see the visits of
// another.
std::vector<Visit> visits;
std::vector<ScreenId> plan;  // what the fakes hand over to, in turn

// Takes the next screen off the front of the plan. A used-up plan gives kEnd, so a test whose plan
// is too short ends instead of running on for ever.
ScreenId Next() {
  if (plan.empty()) return ScreenId::kEnd;
  const ScreenId next = plan.front();
  plan.erase(plan.begin());
  return next;
}
// Each screen id makes a function of its own, so the record shows which entry of the table was
// called, not merely which screen was asked for.
template <ScreenId kId>
ScreenId Fake(SessionState& s) {
  visits.push_back({std::string(ScreenName(kId)), s.selection.issueLetter});
  return Next();
}

// clang-format off
constexpr ScreenRoute kFakeRoutes[] = {
    {ScreenId::kStartScreen, Fake<ScreenId::kStartScreen>, ScreenId::kStartScreen,
     Fake<ScreenId::kStartScreen>, TwinChoice::kNone},
    {ScreenId::kSearch, Fake<ScreenId::kSearch>, ScreenId::kSearchBicoloured,
     Fake<ScreenId::kSearchBicoloured>, TwinChoice::kBicolouredIssue},
    {ScreenId::kSheetView, Fake<ScreenId::kSheetView>, ScreenId::kSheetViewBicoloured, nullptr,
     TwinChoice::kBicolouredIssue},
    {ScreenId::kTypes, Fake<ScreenId::kTypes>, ScreenId::kTypesBicoloured,
     Fake<ScreenId::kTypesBicoloured>, TwinChoice::kOutsideIceland},
};
// clang-format on

class DispatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    visits.clear();
    plan.clear();
    s.screen.platform = &platform;
    platform.SetEventLog(&log);
  }
  // Joins the visits in order as screen:issue with single spaces, for example "start:T
  // bicoloured-search:T", so that one comparison covers order, screens and issue.
  std::string Visited() const {
    std::string out;
    for (const Visit& v : visits) out += (out.empty() ? "" : " ") + v.screen + ":" + v.issue;
    return out;
  }
  SessionState s;
  HeadlessPlatform platform;
  test::RecordingLog log;
};

TEST_F(DispatcherTest, EntersTheTwinForTheBicolouredIssue) {
  s.selection.issueLetter = "T";
  // The start screen is entered by the call itself and takes kSearch from the plan, so the visits
  // are the start screen followed by the plan without its kEnd. The plan names single-coloured
  // screens; turning them into twins is the dispatcher's work.
  plan = {ScreenId::kSearch, ScreenId::kTypes, ScreenId::kStartScreen, ScreenId::kEnd};
  RunScreens(s, ScreenId::kStartScreen, kFakeRoutes);
  EXPECT_EQ(Visited(), "start:T bicoloured-search:T bicoloured-types:T start:T");
  EXPECT_EQ(log.screens,
            (std::vector<std::string>{"start", "bicoloured-search", "bicoloured-types", "start"}));
  EXPECT_EQ(platform.Beeps(), 0);
}

TEST_F(DispatcherTest, EntersTheSingleColouredScreenForOtherIssues) {
  s.selection.issueLetter = "V";
  // The sheet view can be entered here although its twin has no function, because issue V never
  // chooses the twin.
  plan = {ScreenId::kSearch, ScreenId::kSheetView, ScreenId::kTypes, ScreenId::kEnd};
  RunScreens(s, ScreenId::kStartScreen, kFakeRoutes);
  EXPECT_EQ(Visited(), "start:V search:V sheet:V types:V");
}

TEST_F(DispatcherTest, IcelandAurValuesOfTheBicolouredIssueKeepTheIcelandTypePages) {
  s.selection.issueLetter = "T";
  s.selection.icelandGroup = 1;
  // The two rows choose their twin differently: kOutsideIceland keeps the plain type pages for
  // group 1, while kBicolouredIssue looks at the issue alone and still gives the bicoloured
  // search.
  plan = {ScreenId::kTypes, ScreenId::kSearch, ScreenId::kEnd};
  RunScreens(s, ScreenId::kStartScreen, kFakeRoutes);
  EXPECT_EQ(Visited(), "start:T types:T bicoloured-search:T");
}

TEST_F(DispatcherTest, ScreenNotWrittenYetBeepsAndGoesBackToTheScreenThatAsked) {
  s.selection.issueLetter = "T";
  // The bicoloured sheet view has no entry yet.
  plan = {ScreenId::kSearch, ScreenId::kSheetView, ScreenId::kEnd};
  // The start screen asks for the search, whose twin asks for the sheet view. That twin's entry is
  // null, so the dispatcher beeps and enters the bicoloured search again, which then takes kEnd.
  RunScreens(s, ScreenId::kStartScreen, kFakeRoutes);
  EXPECT_EQ(Visited(), "start:T bicoloured-search:T bicoloured-search:T");
  EXPECT_EQ(platform.Beeps(), 1);
  // Going back is a full new entry, so the screen is logged a second time.
  EXPECT_EQ(log.screens,
            (std::vector<std::string>{"start", "bicoloured-search", "bicoloured-search"}));
}

// A value typed on a screen of the Iceland group that belongs to the other
// issue of the ring goes to that issue's screen where it exists, and beeps
// and changes nothing where it does not.
TEST_F(DispatcherTest, ATypedValueOfTheOtherIcelandIssueGoesToItsScreen) {
  SelectionState& sel = s.selection;
  // The switch needs the routes to tell whether the other issue has the asked screen.
  s.shell.routes = kFakeRoutes;
  sel.issueLetter = "I";
  sel.icelandGroup = 1;
  sel.currentValue = "3a";
  EXPECT_EQ(SwitchIcelandIssue(s, ScreenId::kSearch, "25a"), IcelandSwitch::kSwitched);
  EXPECT_EQ(sel.issueLetter, "T");
  EXPECT_EQ(sel.currentValue, "25a");
  // The exit target is the number of the same screen, 3 for the search. With the issue letter now
  // T, the route leads from that number to the bicoloured twin.
  EXPECT_EQ(s.shell.exitTarget, ExitTargetCode(ScreenId::kSearch));
  // And back: on the bicoloured search an Iceland value is the Iceland issue's.
  s.shell.exitTarget = 0;
  EXPECT_EQ(SwitchIcelandIssue(s, ScreenId::kSearch, "3a"), IcelandSwitch::kSwitched);
  EXPECT_EQ(sel.issueLetter, "I");
  EXPECT_EQ(sel.currentValue, "3a");
  EXPECT_EQ(platform.Beeps(), 0);

  // The bicoloured sheet view is not written yet.
  s.shell.exitTarget = 0;
  // A refusal must leave issue, value and exit target as they were: the user stays on a screen
  // that still shows 3a of issue I.
  EXPECT_EQ(SwitchIcelandIssue(s, ScreenId::kSheetView, "25a"), IcelandSwitch::kRefused);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(sel.issueLetter, "I");
  EXPECT_EQ(sel.currentValue, "3a");
  EXPECT_EQ(s.shell.exitTarget, 0);

  // The issue's own values, values of no issue, and the rings of other issues.
  EXPECT_EQ(SwitchIcelandIssue(s, ScreenId::kSearch, "5a"), IcelandSwitch::kStays);
  EXPECT_EQ(SwitchIcelandIssue(s, ScreenId::kSearch, "7a"), IcelandSwitch::kStays);
  sel.issueLetter = "J";
  sel.icelandGroup = 0;
  EXPECT_EQ(SwitchIcelandIssue(s, ScreenId::kSearch, "25a"), IcelandSwitch::kStays);
  EXPECT_EQ(sel.issueLetter, "J");
  EXPECT_EQ(s.shell.exitTarget, 0);
  // Still the one beep of the refusal above, so kStays is silent.
  EXPECT_EQ(platform.Beeps(), 1);
}

TEST_F(DispatcherTest, ScreensLeaveWhenTheWindowIsClosed) {
  plan = {ScreenId::kSearch, ScreenId::kSearch};
  // The flag is set before the first screen, so the dispatcher has to look at it before entering
  // and not only after a screen returns.
  s.screen.quit = true;
  RunScreens(s, ScreenId::kStartScreen, kFakeRoutes);
  EXPECT_TRUE(visits.empty());
}

// ---------------------------------------------------------------------------
// The key loop on a screen of its own: "a" counts, "s" asks for the sheet
// view, "t" for the type pages, "q" leaves for the start screen.

struct LoopScreenState {
  int entered = 0, staticDrawn = 0, passes = 0, counted = 0;
  std::vector<ScreenId> left;
};
// Shared with the step functions below, which are plain functions like the fakes;
// KeyLoopTest::SetUp resets it.
LoopScreenState loop;

void LoopEnter(SessionState&) { ++loop.entered; }
void LoopStatic(SessionState&) { ++loop.staticDrawn; }
void LoopPass(SessionState&) { ++loop.passes; }
// Keys ask for a screen by setting the exit target, and the returned screen is derived from it. An
// empty optional means stay, and unknown keys end there too.
std::optional<ScreenId> LoopKey(SessionState& s, std::string_view key) {
  if (key == "a") ++loop.counted;
  if (key == "s") s.shell.exitTarget = ExitTargetCode(ScreenId::kSheetView);
  if (key == "t") s.shell.exitTarget = ExitTargetCode(ScreenId::kTypes);
  if (key == "q") s.shell.exitTarget = ExitTargetCode(ScreenId::kStartScreen);
  if (s.shell.exitTarget == 0) return std::nullopt;
  return ScreenOfExitTarget(s.shell.exitTarget);
}
// Notes the screen handed over to, so a test can tell both whether the leaving step ran and for
// which screen.
void LoopLeave(SessionState&, ScreenId next) { loop.left.push_back(next); }

constexpr ScreenShape kLoopScreen{ScreenId::kSearch, LoopEnter, LoopStatic,
                                  LoopPass,          LoopKey,   LoopLeave};

class KeyLoopTest : public DispatcherTest {
 protected:
  // Plays the keys in order. When they are used up the platform reports a closed window, which
  // ends a screen that no key has left.
  void Keys(const std::vector<std::string>& keys) {
    std::vector<ScriptStep> steps;
    for (const std::string& k : keys) steps.push_back({ScriptStep::Kind::kKey, k, ""});
    platform.SetScript(std::move(steps));
  }
  void SetUp() override {
    DispatcherTest::SetUp();
    loop = {};
    // The sheet view is written, the type pages are not.
    static constexpr ScreenRoute kRoutes[] = {
        {ScreenId::kSheetView, Fake<ScreenId::kSheetView>, ScreenId::kSheetView,
         Fake<ScreenId::kSheetView>, TwinChoice::kNone},
        {ScreenId::kStartScreen, Fake<ScreenId::kStartScreen>, ScreenId::kStartScreen,
         Fake<ScreenId::kStartScreen>, TwinChoice::kNone},
    };
    // The table is static so that it is still there when the test body runs the loop.
    s.shell.routes = kRoutes;
  }
};

TEST_F(KeyLoopTest, RunsTheStepsInOrderUntilAKeyLeaves) {
  Keys({"a", "a", "s"});
  EXPECT_EQ(RunScreen(s, kLoopScreen), ScreenId::kSheetView);
  EXPECT_EQ(loop.entered, 1);
  EXPECT_EQ(loop.staticDrawn, 1);
  EXPECT_EQ(loop.passes, 3) << "one pass before each key";
  EXPECT_EQ(loop.counted, 2);
  EXPECT_EQ(loop.left, std::vector<ScreenId>{ScreenId::kSheetView});
}

TEST_F(KeyLoopTest, MissingScreenBeepsAndTheScreenGoesOn) {
  // The loop must set the exit target back to 0 after refusing "t". Otherwise LoopKey would ask
  // for the type pages again on the second "a", and there would be two beeps instead of one.
  Keys({"a", "t", "a", "q"});
  EXPECT_EQ(RunScreen(s, kLoopScreen), ScreenId::kStartScreen);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(loop.entered, 1) << "not entered again";
  EXPECT_EQ(loop.staticDrawn, 1);
  EXPECT_EQ(loop.counted, 2);
  EXPECT_EQ(loop.left, std::vector<ScreenId>{ScreenId::kStartScreen})
      << "the leaving steps belong to the hand-over that happened";
}

TEST_F(KeyLoopTest, ClosedWindowEndsTheScreen) {
  Keys({"a"});  // then the script runs out: the window is closed
  EXPECT_EQ(RunScreen(s, kLoopScreen), ScreenId::kEnd);
  EXPECT_TRUE(s.screen.quit);
  // A closed window is no hand-over, so the leaving step is not run.
  EXPECT_TRUE(loop.left.empty());
}

}  // namespace
}  // namespace skv
