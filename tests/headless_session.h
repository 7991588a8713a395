// The session most tests start from: the headless platform with a window of
// a given scale, the program's routes, the colour table filled, an event log that records what is
// drawn, and, when a test asks for it, a data file (the bundled one or one
// built for the test) with its glyph sets looked up for the scale.
//
//   test::HeadlessSession h(2);               // 640 x 480, no data file
//   ASSERT_TRUE(h.UseBundledData());          // the demonstration data set
//   DrawStartScreen(h.s);
//   EXPECT_EQ(h.log.beeps, 0);
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "session/session_state.h"
#include "tests/test_support.h"

namespace skv::test {

// The headless platform without the terminal: console lines are kept for
// the test to read, not printed. A test may say that a key is waiting, as
// the user typing ahead while the screen works.
class QuietPlatform : public HeadlessPlatform {
 public:
  void ConsoleLine(std::string_view cp850) override { consoleLines.emplace_back(cp850); }
  bool KeyWaiting() override { return keyWaiting; }
  std::vector<std::string> consoleLines;
  bool keyWaiting = false;
};

class HeadlessSession {
 public:
  // A window of the scale (2, 3 or 4). The identity lines (version, notice)
  // are the program's.
  explicit HeadlessSession(int scale = 2);
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Opens the data file and looks up its glyph sets for the scale; false
  // when the file cannot be read. statusCode is 0 afterwards.
  bool UseData(const std::filesystem::path& dataFile);
  bool UseBundledData() { return UseData(BundledDataFile()); }
  // The same on a data image already in memory.
  void UseImage(std::vector<uint8_t> image);

  // A new window of another scale, with the glyph sets for it.
  void Rescale(int scale);

  SessionState s;
  QuietPlatform platform;
  RecordingLog log;
};

}  // namespace skv::test
