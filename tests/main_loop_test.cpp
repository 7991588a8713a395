// The start screen's main loop end to end: the program runs in this process
// on the demonstration data set with a key script, each test in a working
// directory of its own, and what it writes (the settings file), opens
// (windows), draws (window images, logged texts) and beeps is checked.
//
// Shot steps of a script ("shot:NAME") mark the moments between keys: the
// handler records the window image, the settings file and the session's
// choice as the key after the shot finds them, and puts a mark into the
// event log so that the events a key causes can be picked out.
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "shell/program_routes.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"
#include "tools/sample/sample_data.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a settings file (CR LF ends).
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

// The first fields of a data line: texts without their quotes.
std::vector<std::string> Fields(const std::string& dataLine) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : dataLine) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// The settings file as records: key -> fields, in file order.
struct SettingsFile {
  bool exists = false;
  std::string scaleLine;
  std::vector<std::string> keys;
  std::map<std::string, std::vector<std::string>> records;
};

SettingsFile ParseSettings(const std::string& text, bool exists) {
  SettingsFile out;
  out.exists = exists;
  const std::vector<std::string> lines = CrLfLines(text);
  if (lines.empty()) return out;
  out.scaleLine = lines[0];
  for (size_t i = 1; i + 1 < lines.size(); i += 2) {
    const std::string key = lines[i].size() == 3 ? lines[i].substr(1, 1) : lines[i];
    out.keys.push_back(key);
    out.records[key] = Fields(lines[i + 1]);
  }
  return out;
}

using test::BundledDataFile;

struct Event {
  std::string kind;  // text, beep, screen, file, mark
  std::string what;  // the text (code page 850), screen name, "written"/"deleted", mark name
  std::string name;  // file name
};

class RecordingLog : public EventLog {
 public:
  void Text(int, int, Colour, std::string_view cp850) override {
    events.push_back({"text", std::string(cp850), ""});
  }
  void Beep() override { events.push_back({"beep", "", ""}); }
  void Screen(std::string_view name) override {
    events.push_back({"screen", std::string(name), ""});
  }
  void File(std::string_view what, std::string_view name) override {
    events.push_back({"file", std::string(what), std::string(name)});
  }
  void Mark(const std::string& name) { events.push_back({"mark", name, ""}); }
  std::vector<Event> events;
};

// A window the program opened, and the settings file's first line at that
// moment.
struct OpenedWindow {
  int width, height, x, y;
  std::string title;
  std::string settingsLine1;
};

class RecordingPlatform : public HeadlessPlatform {
 public:
  bool OpenWindow(int width_px, int height_px, int x, int y, std::string_view title) override {
    const std::vector<std::string> lines = CrLfLines(ReadText("SKV701.CFG"));
    windows.push_back(
        {width_px, height_px, x, y, std::string(title), lines.empty() ? "" : lines[0]});
    return HeadlessPlatform::OpenWindow(width_px, height_px, x, y, title);
  }
  void ConsoleLine(std::string_view) override {}
  std::vector<OpenedWindow> windows;
};

// What a shot step saw.
struct Shot {
  Image image;
  SettingsFile settings;
  std::string issue, value, printing, previousPrinting;
};

class MainLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(BundledDataFile().empty()) << "no demonstration data file";
    fs::copy_file(BundledDataFile(), work_ / "SKV701.dat");
    previous_ = fs::current_path();
    fs::current_path(work_.Path());
  }
  void TearDown() override { fs::current_path(previous_); }

  void WriteSettings(const std::string& content) { work_.Write("SKV701.CFG", content); }

  // Runs the program on the key script; returns its result.
  int Run(const std::string& keys) {
    const KeyScript script = ParseKeyScript(keys);
    EXPECT_TRUE(script.ok) << script.message;
    platform_.SetScript(script.steps);
    platform_.SetEventLog(&log_);
    platform_.SetShotHandler([this](const std::string& name, const Image& image) {
      log_.Mark(name);
      Shot& shot = shots_[name];
      shot.image = image;
      shot.settings = Settings();
      shot.issue = s_->selection.issueLetter;
      shot.value = s_->selection.currentValue;
      shot.printing = s_->selection.currentPrinting;
      shot.previousPrinting = s_->selection.previousPrinting;
    });
    return RunProgram(platform_, *s_);
  }

  static SettingsFile Settings() {
    return ParseSettings(ReadText("SKV701.CFG"), fs::exists("SKV701.CFG"));
  }

  const Shot& ShotNamed(const std::string& name) {
    EXPECT_TRUE(shots_.count(name)) << "no shot " << name;
    return shots_[name];
  }

  // The events after mark `from` up to mark `to` (or the end).
  std::vector<Event> Between(const std::string& from, const std::string& to = "") const {
    std::vector<Event> out;
    bool inside = false;
    for (const Event& e : log_.events) {
      if (e.kind == "mark" && e.what == from) {
        inside = true;
        continue;
      }
      if (e.kind == "mark" && e.what == to) break;
      if (inside) out.push_back(e);
    }
    return out;
  }

  static long Count(const std::vector<Event>& events, const std::string& kind,
                    const std::string& what = "") {
    return std::count_if(events.begin(), events.end(), [&](const Event& e) {
      return e.kind == kind && (what.empty() || e.what == what);
    });
  }
  // Position of the first matching event, events.size() when there is none.
  static size_t Find(const std::vector<Event>& events, const std::string& kind,
                     const std::string& what = "") {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i].kind == kind && (what.empty() || events[i].what == what)) return i;
    return events.size();
  }

  // The start screen a fresh program shows at 960 x 720 (T 2s), from a run
  // in another clean directory.
  static Image FreshStartScreen() {
    test::TempDir dir;
    fs::copy_file(BundledDataFile(), dir / "SKV701.dat");
    const fs::path here = fs::current_path();
    fs::current_path(dir.Path());
    RecordingPlatform platform;
    Image image;
    platform.SetShotHandler([&](const std::string&, const Image& shot) { image = shot; });
    platform.SetScript(ParseKeyScript("shot:fresh Esc").steps);
    auto s = std::make_unique<SessionState>();
    RunProgram(platform, *s);
    fs::current_path(here);
    return image;
  }

  test::TempDir work_;
  fs::path previous_;
  RecordingPlatform platform_;
  RecordingLog log_;
  std::unique_ptr<SessionState> s_ = std::make_unique<SessionState>();
  std::map<std::string, Shot> shots_;
};

bool SameImage(const Image& a, const Image& b) {
  return a.width_px == b.width_px && a.height_px == b.height_px && a.pixels == b.pixels;
}

const std::string kMenuIssueT = "Tofarvet udgave";  // a text of the static part of the screen

// A settings record: key line and data line with the given first fields.
std::string Record(const std::string& key, const std::string& value, const std::string& printing,
                   const std::string& previousPrinting) {
  const std::string dot = "\"\xfa\"";
  return "\"" + key + "\"\r\n\"" + value + "\",\"" + printing + "\",\"" + previousPrinting +
         "\",\"1\",\"1\",2," + dot + "," + dot + "," + dot + "," + dot + "," + dot + "," + dot +
         "," + dot + "," + dot + "," + dot + ",\"A\",\"B\"," + dot + "," + dot + "," + dot + "," +
         dot + ",0,\"\",\"\",0,1,1,0\r\n";
}

TEST_F(MainLoopTest, EscFromACleanDirectoryWritesTheSettingsAndEnds) {
  EXPECT_EQ(Run("Esc"), 0);

  const SettingsFile settings = Settings();
  ASSERT_TRUE(settings.exists);
  EXPECT_EQ(settings.scaleLine, " 3");
  ASSERT_EQ(settings.keys, std::vector<std::string>{"T"});
  EXPECT_EQ(settings.records.at("T").size(), 28u);
  EXPECT_EQ(settings.records.at("T")[0], "2s");
  EXPECT_FALSE(fs::exists("SKV701.XXX"));

  ASSERT_FALSE(log_.events.empty());
  EXPECT_EQ(log_.events.front().kind, "screen");
  EXPECT_EQ(log_.events.front().what, "start");
  // Saved at the start of the pass and again by Esc.
  EXPECT_EQ(Count(log_.events, "file", "written"), 2);
  for (const Event& e : log_.events) {
    if (e.kind == "file") {
      EXPECT_EQ(e.name, "SKV701.CFG");
    }
  }
  EXPECT_EQ(Count(log_.events, "screen"), 1);
  EXPECT_EQ(platform_.Beeps(), 0);

  ASSERT_EQ(platform_.windows.size(), 1u);
  const OpenedWindow& w = platform_.windows[0];
  EXPECT_EQ(w.width, 960);
  EXPECT_EQ(w.height, 720);
  EXPECT_EQ(w.x, 5);
  EXPECT_EQ(w.y, 5);
  EXPECT_EQ(w.title, "Skivora 7.01");
  EXPECT_EQ(w.settingsLine1, " 3") << "the first pass saves before it opens the window";
}

TEST_F(MainLoopTest, WindowSizeKeysReCreateTheWindowInTheNextPass) {
  EXPECT_EQ(Run("shot:start 1 shot:small 2 shot:middle 3 shot:large 3 shot:again Esc"), 0);

  struct Expected {
    int width, height;
    const char* line1;
  };
  const Expected expected[] = {
      {960, 720, " 3"}, {640, 480, " 2"}, {960, 720, " 3"}, {1280, 960, " 4"}};
  ASSERT_EQ(platform_.windows.size(), std::size(expected)) << "3 at 1280 x 960 keeps the window";
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("window " + std::to_string(i));
    const OpenedWindow& w = platform_.windows[i];
    EXPECT_EQ(w.width, expected[i].width);
    EXPECT_EQ(w.height, expected[i].height);
    EXPECT_EQ(w.x, 5);
    EXPECT_EQ(w.y, 5);
    EXPECT_EQ(w.title, "Skivora 7.01");
    // The settings file written before the new window appears.
    EXPECT_EQ(w.settingsLine1, expected[i].line1);
  }
  EXPECT_EQ(ShotNamed("small").image.width_px, 640);
  EXPECT_EQ(ShotNamed("middle").image.width_px, 960);
  EXPECT_EQ(ShotNamed("large").image.width_px, 1280);
  EXPECT_TRUE(SameImage(ShotNamed("middle").image, ShotNamed("start").image));
  EXPECT_EQ(Settings().scaleLine, " 4");
  // Every size key draws the whole screen again, even one that keeps the size.
  const std::pair<const char*, const char*> keyPasses[] = {
      {"start", "small"}, {"small", "middle"}, {"middle", "large"}, {"large", "again"}};
  for (const auto& [from, to] : keyPasses)
    EXPECT_EQ(Count(Between(from, to), "text", kMenuIssueT), 1) << "after " << to;
  EXPECT_EQ(platform_.Beeps(), 0);
}

TEST_F(MainLoopTest, DownDownMovesTwoValuesOnAndTheFileFollows) {
  EXPECT_EQ(Run("shot:first Down shot:second Down shot:third"), 0);  // then the window is closed
  EXPECT_EQ(ShotNamed("first").value, "2s");
  EXPECT_EQ(ShotNamed("second").value, "3s");
  EXPECT_EQ(ShotNamed("third").value, "4s");
  // Each pass saves before it waits for the key.
  EXPECT_EQ(ShotNamed("second").settings.records.at("T")[0], "3s");
  EXPECT_EQ(ShotNamed("third").settings.records.at("T")[0], "4s");
  EXPECT_EQ(Settings().records.at("T")[0], "4s");
  EXPECT_EQ(Settings().keys, std::vector<std::string>{"T"});
  // The picture area shows the new value at once.
  EXPECT_FALSE(SameImage(ShotNamed("first").image, ShotNamed("second").image));
  EXPECT_EQ(Count(Between("first", "second"), "text", kMenuIssueT), 0)
      << "only the picture area is redrawn";
}

TEST_F(MainLoopTest, AValueChangeStartsAgainAtPrintingOne) {
  WriteSettings(" 3\r\n" + Record("T", "2s", "5", "7"));
  EXPECT_EQ(Run("shot:loaded x shot:other R shot:beeped Down shot:down Up shot:up Esc"), 0);
  struct Expected {
    const char* shot;
    const char* value;
    const char* printing;
    const char* previousPrinting;
  };
  const Expected expected[] = {
      {"loaded", "2s", "5", "7"}, {"other", "2s", "5", "7"},  // a key that leaves the value
      {"beeped", "2s", "5", "7"},                             // R beeps and leaves it too
      {"down", "3s", "1", "1"},   {"up", "2s", "1", "1"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.shot);
    const Shot& shot = ShotNamed(e.shot);
    EXPECT_EQ(shot.value, e.value);
    EXPECT_EQ(shot.printing, e.printing);
    EXPECT_EQ(shot.previousPrinting, e.previousPrinting);
    const std::vector<std::string>& fields = shot.settings.records.at("T");
    EXPECT_EQ(fields[0], e.value);
    EXPECT_EQ(fields[1], e.printing);
    EXPECT_EQ(fields[2], e.previousPrinting);
  }
}

class IssueLetterTest : public MainLoopTest, public testing::WithParamInterface<bool> {
 protected:
  std::string Key(char upper) const {
    return std::string(1, GetParam() ? upper : static_cast<char>(upper + 32));
  }
};

TEST_P(IssueLetterTest, LettersChooseTheIssueAndItsRememberedState) {
  std::string keys = "Down Down " + Key('C') + " shot:C Up shot:C-up " + Key('T') + " shot:T ";
  for (char letter : std::string("PAVMIJ")) keys += Key(letter) + " shot:" + letter + " ";
  keys += Key('C') + " shot:C-again Esc";
  EXPECT_EQ(Run(keys), 0);

  EXPECT_EQ(ShotNamed("C").issue, "C");
  EXPECT_EQ(ShotNamed("C").value, "3c");
  EXPECT_EQ(ShotNamed("C").settings.keys, (std::vector<std::string>{"C", "T"}));
  EXPECT_EQ(ShotNamed("C").settings.records.at("T")[0], "4s") << "T's record is kept";
  EXPECT_EQ(ShotNamed("C-up").value, "4c");
  // Back to T: the state it was left in.
  EXPECT_EQ(ShotNamed("T").issue, "T");
  EXPECT_EQ(ShotNamed("T").value, "4s");
  EXPECT_EQ(ShotNamed("T").settings.keys, (std::vector<std::string>{"T", "C"}));
  for (char letter : std::string("PAVMIJ")) {
    const Shot& shot = ShotNamed(std::string(1, letter));
    EXPECT_EQ(shot.issue, std::string(1, letter));
    ASSERT_FALSE(shot.settings.keys.empty());
    EXPECT_EQ(shot.settings.keys.front(), std::string(1, letter)) << "saved first in the next pass";
  }
  EXPECT_EQ(ShotNamed("C-again").value, "4c") << "C's own state came back";
  EXPECT_EQ(platform_.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, IssueLetterTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "UpperCase" : "LowerCase";
                         });

TEST_F(MainLoopTest, LettersOfIssuesNotOfferedOnlyBeep) {
  EXPECT_EQ(Run("Down shot:before R shot:r L shot:l r l shot:after Esc"), 0);
  EXPECT_EQ(platform_.Beeps(), 4);
  EXPECT_EQ(Count(Between("before", "r"), "beep"), 1);
  for (const char* name : {"r", "l", "after"}) {
    EXPECT_EQ(ShotNamed(name).issue, "T") << name;
    EXPECT_EQ(ShotNamed(name).value, "3s") << name;
    EXPECT_EQ(ShotNamed(name).settings.keys, std::vector<std::string>{"T"}) << name;
  }
  EXPECT_TRUE(SameImage(ShotNamed("before").image, ShotNamed("after").image));
}

class InformationPageKeyTest : public MainLoopTest,
                               public testing::WithParamInterface<const char*> {};

TEST_P(InformationPageKeyTest, PageClosesOntoTheSameScreen) {
  const std::string key = GetParam();
  EXPECT_EQ(Run("Down shot:before " + key + " shot:page Esc shot:after Esc"), 0);
  const std::vector<Event> page = Between("before", "page");
  EXPECT_GT(Count(page, "text"), 10) << "the page is drawn";
  EXPECT_EQ(Count(page, "screen"), 0) << "the page is no screen of its own";
  EXPECT_FALSE(SameImage(ShotNamed("page").image, ShotNamed("before").image));
  EXPECT_TRUE(SameImage(ShotNamed("after").image, ShotNamed("before").image))
      << "restored pixel for pixel";
  EXPECT_EQ(ShotNamed("after").value, "3s");
  EXPECT_EQ(platform_.Beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, InformationPageKeyTest, testing::Values("F1", "F2"));

struct HandOverCase {
  const char* key;
  bool savedBeforeBeep;  // Enter waits for the next pass, which saves first (before the beep or
                         // the screen entered)
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.key; }

class UnwrittenScreenTest : public MainLoopTest,
                            public testing::WithParamInterface<HandOverCase> {};

TEST_P(UnwrittenScreenTest, BeepsAndComesBackToTheWholeStartScreen) {
  const HandOverCase& c = GetParam();
  std::vector<ScreenRoute> routes(ProgramRoutes().begin(), ProgramRoutes().end());
  for (ScreenRoute& route : routes)
    if (route.twin == ScreenId::kSheetViewBicoloured) route.twinEntry = nullptr;
  s_->shell.routes = routes;
  EXPECT_EQ(Run(std::string("Down shot:before ") + c.key + " shot:after Esc"), 0);
  const std::vector<Event> events = Between("before", "after");
  EXPECT_EQ(Count(events, "beep"), 1);
  EXPECT_EQ(platform_.Beeps(), 1);
  const size_t beep = Find(events, "beep");
  const std::vector<Event> before(events.begin(), events.begin() + static_cast<long>(beep));
  EXPECT_EQ(Count(before, "text"), 0) << "the start screen is not drawn before the hand-over";
  EXPECT_EQ(Count(before, "screen"), 0) << "an unwritten screen is never entered";
  EXPECT_EQ(Count(before, "file", "written"), c.savedBeforeBeep ? 1 : 0);
  // Back through the start screen's entry: the whole screen again.
  const std::vector<Event> after(events.begin() + static_cast<long>(beep), events.end());
  EXPECT_EQ(Find(after, "screen", "start"), 1u);
  EXPECT_EQ(Count(after, "text", kMenuIssueT), 1);
  EXPECT_TRUE(SameImage(ShotNamed("after").image, ShotNamed("before").image));
  EXPECT_EQ(ShotNamed("after").value, "3s");
  EXPECT_EQ(ShotNamed("after").settings.records.at("T")[0], "3s");
}

// Every screen of the program is written now; a route table whose
// bicoloured sheet view has no entry stands for a screen that is not, so
// that the dispatcher's beep and the way back to the whole start screen
// stay tested.
INSTANTIATE_TEST_SUITE_P(Keys, UnwrittenScreenTest,
                         testing::Values(HandOverCase{"Enter", true}, HandOverCase{"F5", false}));

// The bicoloured composite clichés and type pages are written: F7 and F8 on
// issue T enter them without a beep, and their Esc gives back the start
// screen as it was.
TEST_F(MainLoopTest, F7AndF8OfTheBicolouredIssueEnterTheirScreens) {
  EXPECT_EQ(
      Run("Down shot:before F7 shot:composite Esc shot:between F8 shot:types Esc shot:after Esc"),
      0);
  EXPECT_EQ(platform_.Beeps(), 0);
  EXPECT_EQ(Find(Between("before", "composite"), "screen", "bicoloured-composite"), 0u);
  EXPECT_EQ(Find(Between("between", "types"), "screen", "bicoloured-types"), 0u);
  EXPECT_TRUE(SameImage(ShotNamed("between").image, ShotNamed("before").image));
  EXPECT_TRUE(SameImage(ShotNamed("after").image, ShotNamed("before").image));
  EXPECT_EQ(ShotNamed("after").value, "3s");
}

// Enter and F5 on the bicoloured issue open its own sheet view; Enter waits
// for the next pass, which saves the settings first.
class BicolouredSheetViewEntryTest : public MainLoopTest,
                                     public testing::WithParamInterface<HandOverCase> {};

TEST_P(BicolouredSheetViewEntryTest, OpensTheBicolouredSheetView) {
  const HandOverCase& c = GetParam();
  EXPECT_EQ(Run(std::string("Down shot:before ") + c.key + " shot:after Esc"), 0);
  const std::vector<Event> events = Between("before", "after");
  EXPECT_EQ(platform_.Beeps(), 0);
  const size_t entered = Find(events, "screen", "bicoloured-sheet");
  ASSERT_LT(entered, events.size());
  const std::vector<Event> before(events.begin(), events.begin() + static_cast<long>(entered));
  EXPECT_EQ(Count(before, "file", "written"), c.savedBeforeBeep ? 1 : 0);
  EXPECT_EQ(ShotNamed("after").issue, "T");
  EXPECT_EQ(ShotNamed("after").value, "3s");
}

INSTANTIATE_TEST_SUITE_P(Keys, BicolouredSheetViewEntryTest,
                         testing::Values(HandOverCase{"Enter", true}, HandOverCase{"F5", false}));

TEST_F(MainLoopTest, F8MarksTheTypesPagesEnteredFromTheStartScreen) {
  EXPECT_EQ(Run("F8 Esc"), 0);
  EXPECT_EQ(s_->types.typesEntry, 1);
}

// F3 on issue T opens the bicoloured twin of the search, and Esc comes back
// to the start screen as it was.
TEST_F(MainLoopTest, SearchOfTheBicolouredIssueOpensItsTwin) {
  EXPECT_EQ(Run("shot:before F3 shot:search Esc shot:after Esc"), 0);
  const std::vector<Event> entering = Between("before", "search");
  EXPECT_EQ(Count(entering, "screen", "bicoloured-search"), 1);
  EXPECT_EQ(Count(entering, "screen", "search"), 0)
      << "the twin is chosen, not the single-coloured one";
  EXPECT_EQ(Count(entering, "beep"), 0);
  EXPECT_FALSE(SameImage(ShotNamed("search").image, ShotNamed("before").image));
  EXPECT_EQ(ShotNamed("search").issue, "T");
  const std::vector<Event> leaving = Between("search", "after");
  EXPECT_EQ(Find(leaving, "screen", "start"), 0u);
  EXPECT_TRUE(SameImage(ShotNamed("after").image, ShotNamed("before").image));
  EXPECT_EQ(ShotNamed("after").issue, "T");
  EXPECT_EQ(platform_.Beeps(), 0);
}

TEST_F(MainLoopTest, SearchScreenOfIssueVAndBack) {
  EXPECT_EQ(Run("V shot:v F3 shot:search Esc shot:back Esc"), 0);
  const std::vector<Event> entering = Between("v", "search");
  EXPECT_EQ(Count(entering, "screen", "search"), 1);
  EXPECT_EQ(Count(entering, "beep"), 0);
  EXPECT_FALSE(SameImage(ShotNamed("search").image, ShotNamed("v").image));
  const std::vector<Event> leaving = Between("search", "back");
  EXPECT_EQ(Find(leaving, "screen", "start"), 0u) << "Esc goes back to the start screen";
  EXPECT_TRUE(SameImage(ShotNamed("back").image, ShotNamed("v").image));
  EXPECT_EQ(ShotNamed("back").issue, "V");
  EXPECT_EQ(platform_.Beeps(), 0);
}

// A remembered value whose picture is missing: that issue starts again from
// its defaults in the window it has; the settings file and every other
// issue's record stay.
TEST_F(MainLoopTest, MissingPictureResetsOnlyThatIssue) {
  const std::string others = Record("T", "4s", "2", "5") + Record("V", "5\x9b", "1", "6");
  WriteSettings(" 2\r\n" + Record("C", "9c", "1", "1") + others);
  EXPECT_EQ(Run("shot:shown x shot:next Esc"), 0);

  EXPECT_EQ(Count(log_.events, "file", "deleted"), 0);
  ASSERT_EQ(platform_.windows.size(), 1u) << "the window size stays";
  EXPECT_EQ(platform_.windows[0].width, 640);
  EXPECT_EQ(ShotNamed("shown").issue, "C");
  EXPECT_EQ(ShotNamed("shown").value, "3c");
  const SettingsFile settings = Settings();
  EXPECT_EQ(settings.scaleLine, " 2");
  EXPECT_EQ(settings.keys, (std::vector<std::string>{"C", "T", "V"}));
  EXPECT_EQ(settings.records.at("C")[0], "3c");
  EXPECT_EQ(ParseSettings(" 2\r\n" + others, true).records.at("T"), settings.records.at("T"));
  EXPECT_EQ(ParseSettings(" 2\r\n" + others, true).records.at("V"), settings.records.at("V"));

  // The user sees the start screen of C 3c at once, as the next pass and a
  // run that starts on C 3c draw it.
  EXPECT_TRUE(SameImage(ShotNamed("shown").image, ShotNamed("next").image));
  test::TempDir other;
  fs::copy_file(BundledDataFile(), other / "SKV701.dat");
  other.Write("SKV701.CFG", " 2\r\n" + Record("C", "3c", "1", "1"));
  fs::current_path(other.Path());
  RecordingPlatform platform;
  Image clean;
  platform.SetShotHandler([&](const std::string&, const Image& shot) { clean = shot; });
  platform.SetScript(ParseKeyScript("shot:clean Esc").steps);
  auto s = std::make_unique<SessionState>();
  RunProgram(platform, *s);
  fs::current_path(work_.Path());
  EXPECT_TRUE(SameImage(ShotNamed("shown").image, clean));
}

// A value typed on the search screen that does not exist never reaches the
// start screen, by Esc or through a screen that sends the user back: the
// settings file keeps every record, the issue its value and printing range,
// and the next search finds what it found before.
TEST_F(MainLoopTest, UnknownValueOnTheSearchScreenLosesNothing) {
  const char* paths[] = {"A F3 type:I F6 Esc", "A F3 type:I Esc", "A F3 type:I Enter Esc"};
  // One path per call, so that a failed assertion ends only its own path.
  auto check = [&](const char* path) {
    log_.events.clear();
    shots_.clear();
    s_ = std::make_unique<SessionState>();
    const std::string others = Record("T", "4s", "2", "5") + Record("C", "4c", "1", "1");
    WriteSettings(" 3\r\n" + Record("A", "2s", "1", "7") + others);
    EXPECT_EQ(Run(std::string(path) + " shot:back F3 Enter shot:found Esc"), 0);

    EXPECT_EQ(Count(log_.events, "file", "deleted"), 0);
    EXPECT_EQ(ShotNamed("back").issue, "A");
    EXPECT_EQ(ShotNamed("back").value, "2s");
    EXPECT_EQ(ShotNamed("back").printing, "1");
    EXPECT_EQ(ShotNamed("back").previousPrinting, "7");
    const SettingsFile back = ShotNamed("back").settings;
    EXPECT_EQ(back.keys, (std::vector<std::string>{"A", "T", "C"}));
    ASSERT_EQ(back.records.count("A"), 1u);
    EXPECT_EQ(
        std::vector<std::string>(back.records.at("A").begin(), back.records.at("A").begin() + 3),
        (std::vector<std::string>{"2s", "1", "7"}));
    EXPECT_EQ(s_->search.foundCount, 1437) << "every printing of A 2s searched";
  };
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    check(path);
  }
}

TEST_F(MainLoopTest, ClosingTheWindowEndsWithTheSettingsSaved) {
  EXPECT_EQ(Run("Down C Down"), 0);  // the script runs out: the close button
  EXPECT_TRUE(platform_.QuitRequested());
  const SettingsFile settings = Settings();
  ASSERT_EQ(settings.keys, (std::vector<std::string>{"C", "T"}));
  EXPECT_EQ(settings.records.at("C")[0], "4c");
  EXPECT_EQ(settings.records.at("T")[0], "3s");
  // One save per pass: four passes, no save after the close.
  EXPECT_EQ(Count(log_.events, "file", "written"), 4);
}

}  // namespace
}  // namespace skv
