// The settings file: format, per-issue records, defaults, damaged files, and
// the file helpers it relies on. Every test runs in a scratch working
// directory, since the program reads and writes its settings there.
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/cp850.h"
#include "platform/headless/headless_platform.h"
#include "session/file_helpers.h"
#include "session/session_state.h"
#include "test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// A single raw byte: 0xFA is the middle dot in code page 850, so it can be spliced into file data
// and compared with session texts without conversion.
const std::string kDot = "\xfa";  // "·", no criterion

// Turns the UTF-8 literals of this source into the single-byte text that the session and the file
// hold: "ø" is two bytes in UTF-8 and one in code page 850.
std::string Cp(const char* utf8) { return cp850::FromUtf8(utf8); }

// Collects the file events the program reports.
class FileEventLog : public EventLog {
 public:
  void Text(int, int, Colour, std::string_view) override {}
  void Beep() override {}
  void Screen(std::string_view) override {}
  // The arguments are only views, so both are copied into strings before the call returns; the
  // tests read the events long after that.
  void File(std::string_view what, std::string_view name) override {
    events.emplace_back(std::string(what), std::string(name));
  }
  std::vector<std::pair<std::string, std::string>> events;
};

// The file as a reader of the format sees it, checked independently of the
// program's own parser: CR LF line ends, line 1 a blank and a scale of 2-4,
// then key lines of one quoted letter each followed by a data line of 28
// fields with texts quoted and numbers plain.
struct CheckedFile {
  // Stays false until the check has passed its last test, so an early return always reads as a
  // failure with the reason in problem.
  bool valid = false;
  std::string problem;
  std::vector<std::string> lines;
  // The bare key letters in file order, which lets a test check both which records exist and which
  // one comes first.
  std::vector<std::string> keys;
};

// Works in two passes: it first splits the whole content into lines, then walks the key and data
// pairs. The first violation ends the check, and the lines split so far are still returned, so a
// test may read lines even from a rejected file.
CheckedFile CheckSettingsFile(const std::string& content) {
  CheckedFile out;
  // Captures out by reference but returns it by value, so the caller gets a copy that includes the
  // lines and keys gathered up to the failure.
  auto fail = [&](std::string why) {
    out.problem = std::move(why);
    return out;
  };
  // The size test comes first because size() - 2 would wrap around on shorter content. Passing
  // this check also means the loop below runs at least once, so lines[0] exists.
  if (content.size() < 2 || content.substr(content.size() - 2) != "\r\n")
    return fail("no CR LF at end");
  size_t at = 0;
  while (at < content.size()) {
    const size_t end = content.find("\r\n", at);
    if (end == std::string::npos) return fail("line without CR LF");
    const std::string line = content.substr(at, end - at);
    // The search stops only at the pair CR LF, so a lone CR or LF ends up inside a line. For
    // "a\nb\r\n" the line is "a\nb" and is rejected here.
    if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) {
      return fail("bare line feed or carriage return");
    }
    out.lines.push_back(line);
    at = end + 2;
  }
  const std::string& first = out.lines[0];
  if (first.size() != 2 || first[0] != ' ' || first[1] < '2' || first[1] > '4') {
    return fail("line 1 is '" + first + "'");
  }
  if (out.lines.size() % 2 != 1) return fail("odd record lines");
  // One entry per field, counted from 0 here and from 1 in the messages. The plain numbers are
  // fields 6, 22 and 25 to 28; the layout must agree with what DataLine builds.
  const std::vector<bool> isNumber = {false, false, false, false, false, true,  false,
                                      false, false, false, false, false, false, false,
                                      false, false, false, false, false, false, false,
                                      true,  false, false, true,  true,  true,  true};
  for (size_t i = 1; i < out.lines.size(); i += 2) {
    const std::string& key = out.lines[i];
    if (key.size() != 3 || key[0] != '"' || key[2] != '"' || key[1] < 'A' || key[1] > 'Z') {
      return fail("key line '" + key + "'");
    }
    // A key may occur once in a saved file. The tests feed in files with repeated keys, so this
    // shows that a save has reduced them to one record.
    for (const std::string& seen : out.keys) {
      if (seen == key.substr(1, 1)) return fail("second record for " + seen);
    }
    out.keys.push_back(key.substr(1, 1));
    const std::string& data = out.lines[i + 1];
    size_t p = 0;
    // p is the read position in the data line. Each pass expects it right behind the previous
    // field, steps over the comma and leaves it behind the field just read.
    for (size_t f = 0; f < isNumber.size(); ++f) {
      if (f > 0) {
        if (p >= data.size() || data[p] != ',') return fail("missing comma in " + data);
        ++p;
      }
      if (isNumber[f]) {
        const size_t start = p;
        if (p < data.size() && data[p] == '-') ++p;
        while (p < data.size() && isdigit(static_cast<unsigned char>(data[p]))) ++p;
        // If p has not moved, the field had neither a sign nor a digit, as with an empty field or
        // a quoted one where a number belongs.
        if (p == start) return fail("field " + std::to_string(f + 1) + " is no number in " + data);
      } else {
        if (p >= data.size() || data[p] != '"')
          return fail("field " + std::to_string(f + 1) + " unquoted");
        // The format has no escape for a quote, so the next quote always ends the text. Commas
        // inside the quotes are therefore part of the text and do not separate fields.
        const size_t close = data.find('"', p + 1);
        if (close == std::string::npos) return fail("unterminated text in " + data);
        p = close + 1;
      }
    }
    // The loop has consumed exactly 28 fields, so anything left over is a further field or stray
    // text after the last number.
    if (p != data.size()) return fail("more than 28 fields in " + data);
  }
  out.valid = true;
  return out;
}

// A data line with the first fields given and the rest as the first run
// writes them.
std::string DataLine(const std::string& value, const std::string& printing = "1",
                     const std::string& strip = "2") {
  // Nothing is escaped or checked, which lets tests build damaged lines: strip is passed as text
  // and placed without quotes, so "x" gives a number field that is no number. DataLine("4c", "12")
  // starts with "4c","12","3","1","1",2 and then has the 15 criteria texts, with A and B as the
  // tenth and eleventh of them.
  return "\"" + value + "\",\"" + printing + "\",\"3\",\"1\",\"1\"," + strip + ",\"" + kDot +
         "\",\"" + kDot + "\",\"" + kDot + "\",\"" + kDot + "\",\"" + kDot + "\",\"" + kDot +
         "\",\"" + kDot + "\",\"" + kDot + "\",\"" + kDot + "\",\"A\",\"B\",\"" + kDot + "\",\"" +
         kDot + "\",\"" + kDot + "\",\"" + kDot + "\",0,\"\",\"\",0,1,1,0";
}

std::string Record(const std::string& key, const std::string& data) {
  return "\"" + key + "\"\r\n" + data + "\r\n";
}

// The working directory belongs to the whole process, so two of these tests must not run at the
// same time in one process.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Remembered before the change, since TearDown needs it to leave the scratch directory while
    // dir_ still exists; members are destroyed only after TearDown.
    previous_ = fs::current_path();
    fs::current_path(dir_.Path());
  }
  void TearDown() override { fs::current_path(previous_); }

  // A session as start-up leaves it before the settings are loaded.
  std::unique_ptr<SessionState> NewSession(const std::string& issue = "") {
    auto s = std::make_unique<SessionState>();
    // The file names derive from this base name: the settings are in SKV701.CFG, and SKV701.XXX is
    // the name the tests expect to be gone after a save. An empty issue letter stands for no issue
    // chosen yet.
    s->shell.baseName = "SKV701";
    s->selection.issueLetter = issue;
    return s;
  }
  static std::string ReadFile(const std::string& name) {
    // Binary mode keeps CR LF as it stands on disk. A file that cannot be opened gives an empty
    // string and not an error, so tests that care whether it exists ask separately.
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteFile(const std::string& name, const std::string& content) {
    // Replaces an existing file. The temporary stream is closed at the end of the statement, so
    // the content is written out before the program under test opens the file.
    std::ofstream(name, std::ios::binary) << content;
  }

  test::TempDir dir_;
  fs::path previous_;
};

// With neither a file nor a chosen issue the load falls back to T. The load itself is checked
// first, then the exact bytes of the first save.
TEST_F(SettingsTest, FirstRunWritesLineOneAndOneRecordForT) {
  auto s = NewSession();
  LoadSettings(*s);
  EXPECT_EQ(s->selection.issueLetter, "T");
  EXPECT_EQ(s->selection.currentValue, "2s");
  EXPECT_EQ(s->selection.currentPrinting, "1");
  EXPECT_EQ(s->selection.previousPrinting, "3");
  EXPECT_EQ(s->selection.lastPrinting, "9");
  EXPECT_EQ(s->screen.scaleFactor, 3);
  EXPECT_EQ(s->criteria.stripLength, 2);
  EXPECT_EQ(s->criteria.frameTypeCriterion[1], "A");
  EXPECT_EQ(s->criteria.frameTypeCriterion[2], "B");
  EXPECT_EQ(s->criteria.frameTypeCriterion[3], kDot);
  EXPECT_EQ(s->criteria.clicheCriterion[2], kDot);
  EXPECT_EQ(s->selection.currentPosition, 1);
  EXPECT_EQ(s->selection.icelandGroup, 0);

  SaveSettings(*s);
  EXPECT_EQ(s->statusCode, 0);
  // Compares the whole file byte for byte, so it also fixes the order and quoting of the fields
  // and the blank before the scale.
  EXPECT_EQ(ReadFile("SKV701.CFG"), " 3\r\n" + Record("T", DataLine("2s")));
  EXPECT_FALSE(fs::exists("SKV701.XXX"));
}

// Nearly every value set here differs from the defaults of issue A, so a field that is not saved
// or not loaded shows up as its default.
TEST_F(SettingsTest, EveryFieldSurvivesASaveAndLoad) {
  auto s = NewSession("A");
  LoadSettings(*s);
  SelectionState& sel = s->selection;
  SearchCriteriaState& c = s->criteria;
  RememberedScreenState& r = s->remembered;
  sel.currentValue = "3s";
  sel.currentPrinting = "2-3";
  sel.previousPrinting = "4";
  sel.currentPositionText = "B37";
  sel.framePeriod = "2";
  c.stripLength = 3;
  // Index 0 of the criteria lists is a filler: slots 1 to 3 are the ones compared after the
  // reload.
  c.columnCriterion = {"", "1", Cp("ø"), "n"};
  c.typeCriterion = {"", "2A", Cp("÷"), "*"};
  c.clicheCriterion = {"", "12.5", "3", kDot};
  c.frameTypeCriterion = {"", "3h", "B", "A"};
  c.frameCriterion = {"", "R", "O", "U"};
  r.printingInfoShown = 1;
  r.compositeKey = "A3SSAM2";
  r.compositeKeyBicoloured = "22, 2";
  r.compositeMode = 2;
  r.compositePage = 5;
  r.compositePageBicoloured = 7;
  c.includeUnknownTypes = 1;
  s->screen.scaleFactor = 4;
  SaveSettings(*s);
  ASSERT_TRUE(CheckSettingsFile(ReadFile("SKV701.CFG")).valid)
      << CheckSettingsFile(ReadFile("SKV701.CFG")).problem;

  // A new session shares nothing with s, so whatever it holds afterwards came from the file or
  // from the defaults.
  auto t = NewSession("A");
  LoadSettings(*t);
  EXPECT_EQ(t->screen.scaleFactor, 4);
  EXPECT_EQ(t->selection.currentValue, "3s");
  EXPECT_EQ(t->selection.currentPrinting, "2-3");
  EXPECT_EQ(t->selection.previousPrinting, "4");
  // The test never sets lastPrinting; the load works it out for the value it finds. The default
  // value 2s of issue A gives 7, while 3s gives 4.
  EXPECT_EQ(t->selection.lastPrinting, "4");
  EXPECT_EQ(t->selection.currentPositionText, "B37");
  // Derived from the text at the load: the letter B adds 100 to the number 37.
  EXPECT_EQ(t->selection.currentPosition, 137);
  EXPECT_EQ(t->selection.framePeriod, "2");
  EXPECT_EQ(t->criteria.stripLength, 3);
  for (size_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(t->criteria.columnCriterion[k], c.columnCriterion[k]) << k;
    EXPECT_EQ(t->criteria.typeCriterion[k], c.typeCriterion[k]) << k;
    EXPECT_EQ(t->criteria.clicheCriterion[k], c.clicheCriterion[k]) << k;
    EXPECT_EQ(t->criteria.frameTypeCriterion[k], c.frameTypeCriterion[k]) << k;
    EXPECT_EQ(t->criteria.frameCriterion[k], c.frameCriterion[k]) << k;
  }
  EXPECT_EQ(t->remembered.printingInfoShown, 1);
  EXPECT_EQ(t->remembered.compositeKey, "A3SSAM2");
  EXPECT_EQ(t->remembered.compositeKeyBicoloured, "22, 2");
  EXPECT_EQ(t->remembered.compositeMode, 2);
  // The composite screens start on their first page in every run.
  EXPECT_EQ(t->remembered.compositePage, 1);
  EXPECT_EQ(t->remembered.compositePageBicoloured, 1);
  EXPECT_EQ(t->criteria.includeUnknownTypes, 1);
}

// Plays one session through T, C and back to T. The current issue is written first and the other
// record follows, so the key order flips while the data of T must stay the same to the byte.
TEST_F(SettingsTest, SwitchingIssuesKeepsTheOtherRecordUnchanged) {
  auto s = NewSession();
  LoadSettings(*s);
  s->selection.currentValue = "4s";
  s->criteria.stripLength = 3;
  s->remembered.printingInfoShown = 1;
  SaveSettings(*s);
  ASSERT_NE(ReadFile("SKV701.CFG").find("\"4s\""), std::string::npos);
  const std::string tData = CheckSettingsFile(ReadFile("SKV701.CFG")).lines.at(2);

  // The start screen's C key: C has no record yet and gets its defaults.
  s->selection.issueLetter = "C";
  LoadSettings(*s);
  EXPECT_EQ(s->selection.currentValue, "3c");
  EXPECT_EQ(s->criteria.stripLength, 2);
  // Fields the defaults do not set come from the last record read.
  EXPECT_EQ(s->remembered.printingInfoShown, 1);
  SaveSettings(*s);
  CheckedFile file = CheckSettingsFile(ReadFile("SKV701.CFG"));
  ASSERT_TRUE(file.valid) << file.problem;
  EXPECT_EQ(file.keys, (std::vector<std::string>{"C", "T"}));
  EXPECT_EQ(file.lines.at(4), tData);

  s->selection.issueLetter = "T";
  LoadSettings(*s);
  EXPECT_EQ(s->selection.currentValue, "4s");
  EXPECT_EQ(s->criteria.stripLength, 3);
  SaveSettings(*s);
  file = CheckSettingsFile(ReadFile("SKV701.CFG"));
  ASSERT_TRUE(file.valid) << file.problem;
  EXPECT_EQ(file.keys, (std::vector<std::string>{"T", "C"}));
  // Besides showing that T survived the visit to C, the comparison shows that loading a record and
  // saving it again reproduces its bytes.
  EXPECT_EQ(file.lines.at(2), tData);
}

// A state of T with an aur value is filed under the key I, and loading that record turns it back
// into issue T with icelandGroup 1. The letter in the file and the letter in the session therefore
// differ on purpose.
TEST_F(SettingsTest, IcelandAurValuesOfTAreKeptUnderI) {
  auto s = NewSession();
  LoadSettings(*s);
  s->selection.currentValue = "50a";
  s->criteria.typeCriterion[1] = "5";
  SaveSettings(*s);
  EXPECT_EQ(s->selection.issueLetter, "T");  // only the file says "I"
  CheckedFile file = CheckSettingsFile(ReadFile("SKV701.CFG"));
  ASSERT_TRUE(file.valid) << file.problem;
  EXPECT_EQ(file.keys, (std::vector<std::string>{"I"}));

  for (const char* issue : {"I", ""}) {
    auto t = NewSession(issue);
    LoadSettings(*t);
    EXPECT_EQ(t->selection.issueLetter, "T") << issue;
    EXPECT_EQ(t->selection.currentValue, "50a") << issue;
    EXPECT_EQ(t->selection.icelandGroup, 1) << issue;
    EXPECT_EQ(t->selection.lastPrinting, "3") << issue;
    // The criterion 5 was set before the save, yet the load gives the dot: this field is not
    // restored for the Iceland group.
    EXPECT_EQ(t->criteria.typeCriterion[1], kDot) << issue;
  }

  // The plain T state gets its own record beside it.
  s->selection.currentValue = "8s";
  SaveSettings(*s);
  file = CheckSettingsFile(ReadFile("SKV701.CFG"));
  EXPECT_EQ(file.keys, (std::vector<std::string>{"T", "I"}));
  // With both records in the file, an explicit T picks the plain one and not the Iceland one.
  auto t = NewSession("T");
  LoadSettings(*t);
  EXPECT_EQ(t->selection.currentValue, "8s");
  EXPECT_EQ(t->selection.icelandGroup, 0);
}

// Values out of range are not clamped to the nearer end: 5 becomes 1 and not 3. Only the result
// after a save and a load is checked, not which of the two corrects it.
TEST_F(SettingsTest, StripLengthOutsideOneToThreeBecomesOne) {
  const std::pair<int16_t, int16_t> cases[] = {{0, 1}, {5, 1}, {-2, 1}, {1, 1}, {3, 3}};
  for (const auto& [stored, loaded] : cases) {
    auto s = NewSession("P");
    LoadSettings(*s);
    s->criteria.stripLength = stored;
    SaveSettings(*s);
    auto t = NewSession("P");
    LoadSettings(*t);
    EXPECT_EQ(t->criteria.stripLength, loaded) << stored;
  }
}

TEST_F(SettingsTest, PositionNumberFromThePositionText) {
  // Each letter stands for a hundred, starting with A for none: "C5" is 200 + 5 and "D100" is 300
  // + 100. Without a letter the number counts as it is; an empty text or the lower-case "x3" gives
  // 0.
  const std::pair<const char*, int16_t> cases[] = {
      {"A12", 12}, {"B12", 112}, {"12", 12}, {"C5", 205}, {"D100", 400}, {"", 0}, {"x3", 0}};
  for (const auto& [text, number] : cases) {
    auto s = NewSession("V");
    LoadSettings(*s);
    s->selection.currentPositionText = text;
    SaveSettings(*s);
    auto t = NewSession("V");
    LoadSettings(*t);
    EXPECT_EQ(t->selection.currentPosition, number) << text;
  }
}

TEST_F(SettingsTest, ScaleOutsideTwoToFourIsReplacedAtTheSave) {
  // The load keeps a number such as 7 although it is out of range, and only the save puts it
  // right. Text that is no number, or a number too large for 16 bits, already becomes 3 at the
  // load.
  const std::pair<const char*, int16_t> cases[] = {{" 7", 7}, {" 1", 1},  {" 2", 2},
                                                   {" 4", 4}, {"abc", 3}, {" 99999999", 3}};
  for (const auto& [line, loaded] : cases) {
    WriteFile("SKV701.CFG", std::string(line) + "\r\n" + Record("T", DataLine("2s")));
    auto s = NewSession();
    LoadSettings(*s);
    EXPECT_EQ(s->screen.scaleFactor, loaded) << line;
    SaveSettings(*s);
    const int16_t saved = loaded >= 2 && loaded <= 4 ? loaded : 3;
    // The save corrects the session too and not just the file, so both agree afterwards.
    EXPECT_EQ(s->screen.scaleFactor, saved) << line;
    EXPECT_EQ(CheckSettingsFile(ReadFile("SKV701.CFG")).lines.at(0), " " + std::to_string(saved))
        << line;
  }
}

TEST_F(SettingsTest, IssuesWithoutARecordGetTheirDefaults) {
  struct Case {
    const char* issue;
    const char* value;
    const char* previousPrinting;
    const char* lastPrinting;  // from the catalogue count
  };
  const Case cases[] = {{"C", "3c", "1", "3"}, {"P", "2s", "1", "1"}, {"A", "2s", "7", "7"},
                        {"V", "1ø", "6", "6"}, {"M", "2s", "3", "3"}, {"I", "2s", "1", "1"},
                        {"J", "4s", "1", "1"}};
  for (const Case& c : cases) {
    WriteFile("SKV701.CFG", " 2\r\n" + Record("T", DataLine("16s", "2", "3")));
    auto s = NewSession(c.issue);
    LoadSettings(*s);
    EXPECT_EQ(s->selection.issueLetter, c.issue);
    EXPECT_EQ(s->selection.currentValue, Cp(c.value)) << c.issue;
    EXPECT_EQ(s->selection.currentPrinting, "1") << c.issue;
    EXPECT_EQ(s->selection.previousPrinting, c.previousPrinting) << c.issue;
    EXPECT_EQ(s->selection.lastPrinting, c.lastPrinting) << c.issue;
    EXPECT_EQ(s->criteria.stripLength, 2) << c.issue;
    EXPECT_EQ(s->screen.scaleFactor, 2) << c.issue;
  }
}

TEST_F(SettingsTest, NoFileWithAChosenIssueKeepsThatIssue) {
  auto s = NewSession("C");
  s->screen.scaleFactor = 4;
  LoadSettings(*s);
  EXPECT_EQ(s->selection.issueLetter, "C");
  EXPECT_EQ(s->selection.currentValue, "3c");
  EXPECT_EQ(s->screen.scaleFactor, 4);
}

// A record that stands well in a damaged file is still found; anything
// damaged falls back to the defaults, and the next save writes a sound file.
TEST_F(SettingsTest, DamagedFilesLoadWhatIsSoundAndSaveAValidFile) {
  std::string garbage;
  // A fixed seed makes the garbage identical in every run, so a failure can be repeated. The
  // unsigned arithmetic wraps by definition, and the byte is taken from bits 16 to 23 because the
  // low bits of such a generator repeat quickly.
  uint32_t seed = 12345;
  for (int i = 0; i < 8192; ++i) {
    seed = seed * 1103515245u + 12345u;
    garbage += static_cast<char>((seed >> 16) & 0xff);
  }
  const std::string good = " 3\r\n";
  const std::string cData = DataLine("4c");
  std::string cutData = cData.substr(0, cData.size() / 2);
  // The explicit length 3 is needed: without it the string would end at the NUL and hold only "4".
  std::string withNul = DataLine(std::string("4\0c", 3));
  std::string fields27 = cData.substr(0, cData.rfind(','));
  std::string fields29 = cData + ",0";
  std::string unquotedText = cData;
  unquotedText.replace(0, 4, "4c");  // "4c" without its quotes
  std::string openQuote = "\"4c";
  std::string badNumber = DataLine("4c", "1", "x");
  // 99999 consists of digits only but exceeds 32767, the largest 16-bit signed number, so the form
  // of the field is right and only its range is wrong.
  std::string hugeNumber = DataLine("4c", "1", "99999");
  std::string hugeField = DataLine(std::string(100000, 'x'));
  // The sound record comes first, followed by more than 3 MiB of broken V records; the load must
  // still find C.
  std::string huge = good + Record("C", cData);
  while (huge.size() < 3 * 1024 * 1024) huge += "\"V\"\r\n\"garbage,,,\r\n" + garbage;

  struct Case {
    const char* name;
    std::string content;
    // The sessions start without an issue, so this letter tells the outcome: C means the record
    // was accepted, T means the load fell back to the defaults.
    const char* issueAfterLoad;
  };
  // Two cases show that the load searches on after damage: after a key line followed by another
  // key line, the second one must still be tried as a key, and a sound record behind binary
  // garbage must be found.
  const Case cases[] = {
      {"empty", "", "T"},
      {"binary garbage", garbage, "T"},
      {"garbage after line 1", good + garbage, "T"},
      {"NUL bytes in a text", good + Record("C", withNul), "T"},
      {"truncated record", good + "\"C\"\r\n" + cutData, "T"},
      {"key line without data", good + "\"C\"\r\n", "T"},
      {"key line followed by a key line", good + "\"C\"\r\n" + Record("C", cData), "C"},
      {"overlong value", good + Record("C", DataLine("123456789")), "T"},
      {"overlong field", good + Record("C", hugeField), "T"},
      {"27 fields", good + Record("C", fields27), "T"},
      {"29 fields", good + Record("C", fields29), "T"},
      {"key without quotes", good + "C\r\n" + cData + "\r\n", "T"},
      {"text without quotes", good + Record("C", unquotedText), "T"},
      {"unterminated quote", good + Record("C", openQuote), "T"},
      {"number field not a number", good + Record("C", badNumber), "T"},
      {"number out of range", good + Record("C", hugeNumber), "T"},
      {"unknown key", good + Record("X", cData), "T"},
      {"two-letter key", good + Record("CC", cData), "T"},
      {"sound record after garbage", good + garbage + "\r\n" + Record("C", cData), "C"},
      {"line feeds only", " 3\n\"C\"\n" + cData + "\n", "C"},
      {"huge file", huge, "C"},
  };
  for (const Case& c : cases) {
    WriteFile("SKV701.CFG", c.content);
    auto s = NewSession();
    LoadSettings(*s);
    EXPECT_EQ(s->selection.issueLetter, c.issueAfterLoad) << c.name;
    const bool defaults = std::string(c.issueAfterLoad) == "T";
    EXPECT_EQ(s->selection.currentValue, defaults ? "2s" : "4c") << c.name;
    EXPECT_GE(s->criteria.stripLength, 1) << c.name;
    EXPECT_LE(s->criteria.stripLength, 3) << c.name;

    SaveSettings(*s);
    const CheckedFile file = CheckSettingsFile(ReadFile("SKV701.CFG"));
    EXPECT_TRUE(file.valid) << c.name << ": " << file.problem;
    // Exactly one key may remain: the damaged parts are dropped, and only the record of the
    // current issue is written.
    EXPECT_EQ(file.keys, (std::vector<std::string>{c.issueAfterLoad})) << c.name;
    auto t = NewSession();
    LoadSettings(*t);
    EXPECT_EQ(t->selection.issueLetter, c.issueAfterLoad) << c.name;
    EXPECT_EQ(t->selection.currentValue, s->selection.currentValue) << c.name;
  }
}

TEST_F(SettingsTest, DamagedOtherRecordsAreNotCarriedForward) {
  const std::string vData = DataLine(Cp("5ø"), "12");
  std::string damaged = DataLine("4c");
  // Removes the final 0 so that the next line can put the same number back in quotes. The line
  // still has 28 fields; only the kind of the last one is wrong.
  damaged.pop_back();
  damaged += "\"0\"";  // a number field in quotes
  WriteFile("SKV701.CFG", " 3\r\n" + Record("T", DataLine("3s")) + Record("C", damaged) +
                              Record("V", vData) + Record("V", DataLine(Cp("1ø"))));
  auto s = NewSession("T");
  LoadSettings(*s);
  EXPECT_EQ(s->selection.currentValue, "3s");
  SaveSettings(*s);
  const CheckedFile file = CheckSettingsFile(ReadFile("SKV701.CFG"));
  ASSERT_TRUE(file.valid) << file.problem;
  EXPECT_EQ(file.keys, (std::vector<std::string>{"T", "V"}));
  // C has been dropped, so V is the second record. The line equals the input, printing 12
  // included, which also shows that the second V record did not replace the first.
  EXPECT_EQ(file.lines.at(4), vData);  // the first V record, as it stood

  auto t = NewSession("V");
  LoadSettings(*t);
  EXPECT_EQ(t->selection.currentValue, Cp("5ø"));
  EXPECT_EQ(t->selection.currentPrinting, "12");
}

// Old files whose records used to be dropped by the save: every record that
// can be read is kept, and a file that cannot be read in full is left as it
// stands instead of being saved over with the current issue alone.
TEST_F(SettingsTest, SavingNeverWritesFewerRecordsThanTheOldFileHad) {
  const std::string t = DataLine("3s"), c = DataLine("4c"), v = DataLine(Cp("5ø"), "12");
  const std::string crLf = " 3\r\n" + Record("T", t) + Record("C", c) + Record("V", v);
  auto withEnds = [&](const std::string& end) {
    // Builds the same three records as crLf but with the given line end, so one set of
    // expectations serves all the cases.
    return " 3" + end + "\"T\"" + end + t + end + "\"C\"" + end + c + end + "\"V\"" + end + v + end;
  };
  std::string longLine1 = crLf;
  longLine1.replace(0, 2, " 3" + std::string(100000, ' '));
  std::string longLineBetween = crLf;
  // The copy has the same layout as crLf, so the position found there is valid here too. The long
  // line stands right before the key of C, the issue to be loaded.
  longLineBetween.insert(crLf.find("\"C\""), std::string(200000, 'x') + "\r\n");

  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"CR LF", crLf},
      {"CR only", withEnds("\r")},
      {"LF only", withEnds("\n")},
      {"CR LF, no end on the last line", crLf.substr(0, crLf.size() - 2)},
      {"mixed line ends", " 3\r\"T\"\n" + t + "\r\n\"C\"\r" + c + "\n\"V\"\r\n" + v + "\r"},
      {"line 1 longer than 64 KiB", longLine1},
      {"a long damaged line between the records", longLineBetween},
  };
  // One case per call, so that a failed assertion ends only its own case.
  auto check = [&](const Case& k) {
    WriteFile("SKV701.CFG", k.content);
    // C is the middle record. The save moves it to the front, and T and V must follow in their old
    // order, giving C, T, V.
    auto s = NewSession("C");
    LoadSettings(*s);
    EXPECT_EQ(s->selection.currentValue, "4c");
    s->selection.currentValue = "3c";
    SaveSettings(*s);
    EXPECT_EQ(s->statusCode, 0);
    const CheckedFile file = CheckSettingsFile(ReadFile("SKV701.CFG"));
    ASSERT_TRUE(file.valid) << file.problem;
    EXPECT_EQ(file.keys, (std::vector<std::string>{"C", "T", "V"}));
    ASSERT_EQ(file.lines.size(), 7u);
    EXPECT_EQ(file.lines[4], t);
    EXPECT_EQ(file.lines[6], v);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    check(k);
  }
}

// A console that keeps its lines instead of printing them.
class QuietPlatform : public HeadlessPlatform {
 public:
  void ConsoleLine(std::string_view cp850) override { lines.emplace_back(cp850); }
  std::vector<std::string> lines;
};

TEST_F(SettingsTest, AFileThatCannotBeReadIsLeftInPlaceAndTheConsoleToldOnce) {
  const std::string sound = " 3\r\n" + Record("T", DataLine("3s")) + Record("C", DataLine("4c"));
  std::string oversized = sound;
  // One byte more than the limit, filled up with line feeds. The records at the start are sound,
  // so the size alone is the reason for refusing the file.
  oversized.resize(kSettingsFileLimit_bytes + 1, '\n');

  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a directory", [] { fs::create_directory("SKV701.CFG"); }},
      {"a named pipe", [] { ASSERT_EQ(::mkfifo("SKV701.CFG", 0644), 0); }},
      {"larger than the read limit", [&] { WriteFile("SKV701.CFG", oversized); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fs::remove_all("SKV701.CFG");
    k.make();
    const auto before = fs::status("SKV701.CFG").type();
    // Only a regular file is read back; doing so with the pipe would block the test itself.
    const std::string content = fs::is_regular_file("SKV701.CFG") ? ReadFile("SKV701.CFG") : "";
    // Declared before the session that points to it, so it is destroyed after the session.
    QuietPlatform platform;
    auto s = NewSession("C");
    s->screen.platform = &platform;
    LoadSettings(*s);
    EXPECT_EQ(s->selection.currentValue, "3c") << "the defaults, as without a file";
    SaveSettings(*s);
    EXPECT_EQ(s->statusCode, 1);
    // The second save fails like the first and serves only to show that the message is not
    // repeated.
    SaveSettings(*s);
    EXPECT_EQ(fs::status("SKV701.CFG").type(), before);
    if (fs::is_regular_file("SKV701.CFG")) {
      // Compares inside EXPECT_TRUE so that a mismatch does not print two files of more than the
      // limit's size.
      EXPECT_TRUE(ReadFile("SKV701.CFG") == content);
    }
    EXPECT_FALSE(fs::exists("SKV701.XXX"));
    ASSERT_EQ(platform.lines.size(), 1u) << "said once, not on every pass";
    EXPECT_EQ(platform.lines[0], UnreadableSettingsMessage(*s));
    EXPECT_NE(platform.lines[0].find("SKV701.CFG"), std::string::npos);
  }
  fs::remove_all("SKV701.CFG");
}

// A file without read permission: the save either reads it in full (as the
// superuser can) or leaves it alone; it never drops the records it holds.
TEST_F(SettingsTest, AFileWithoutReadPermissionKeepsItsRecords) {
  const std::string sound = " 3\r\n" + Record("T", DataLine("3s")) + Record("C", DataLine("4c"));
  WriteFile("SKV701.CFG", sound);
  fs::permissions("SKV701.CFG", fs::perms::none);
  // Asks the system instead of assuming a result, since the superuser can read the file despite
  // its permissions. The answer selects which of the two outcomes is expected below.
  const bool readable = ::access("SKV701.CFG", R_OK) == 0;
  QuietPlatform platform;
  auto s = NewSession("V");
  s->screen.platform = &platform;
  LoadSettings(*s);
  SaveSettings(*s);
  // The permission has to come back before the test can read the file itself.
  fs::permissions("SKV701.CFG", fs::perms::owner_read | fs::perms::owner_write);
  const CheckedFile file = CheckSettingsFile(ReadFile("SKV701.CFG"));
  ASSERT_TRUE(file.valid) << file.problem;
  if (readable) {
    EXPECT_EQ(file.keys, (std::vector<std::string>{"V", "T", "C"}));
  } else {
    EXPECT_EQ(ReadFile("SKV701.CFG"), sound);
    EXPECT_EQ(platform.lines.size(), 1u);
  }
}

// The start screen's answer to a remembered value without a picture: the
// record it was saved under goes back to its defaults, nothing else changes.
TEST_F(SettingsTest, ResettingAnIssueKeepsTheOtherRecordsAndTheWindowSize) {
  struct Case {
    const char* name;
    const char* issue;
    std::string value;
    const char* issueAfter;
    const char* valueAfter;
    std::vector<std::string> keysAfter;
  };
  const Case cases[] = {
      {"a classic issue", "C", "9c", "C", "3c", {"C", "T", "V"}},
      {"an aur value of T, kept under I", "T", "50a", "I", "2s", {"I", "T", "C", "V"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string t = DataLine("3s"), v = DataLine(Cp("5ø"), "12");
    WriteFile("SKV701.CFG",
              " 4\r\n" + Record("T", t) + Record("C", DataLine("4c")) + Record("V", v));
    auto s = NewSession(k.issue);
    LoadSettings(*s);
    // Set after the load and not saved, so the reset has to work from the state of the session and
    // not from the record in the file.
    s->selection.currentValue = k.value;
    s->criteria.typeCriterion[1] = "2";
    ResetIssueSettings(*s);
    EXPECT_EQ(s->selection.issueLetter, k.issueAfter);
    EXPECT_EQ(s->selection.currentValue, k.valueAfter);
    EXPECT_EQ(s->selection.currentPrinting, "1");
    EXPECT_EQ(s->criteria.typeCriterion[1], kDot);
    EXPECT_EQ(s->screen.scaleFactor, 4);
    SaveSettings(*s);
    const CheckedFile file = CheckSettingsFile(ReadFile("SKV701.CFG"));
    ASSERT_TRUE(file.valid) << file.problem;
    EXPECT_EQ(file.keys, k.keysAfter);
    EXPECT_EQ(file.lines.at(0), " 4");
    const auto at = [&](const std::string& key) {
      return file.lines.at(
          2 * static_cast<size_t>(std::find(file.keys.begin(), file.keys.end(), key) -
                                  file.keys.begin()) +
          2);
    };
    EXPECT_EQ(at("V"), v);
    if (std::string(k.issue) != "T") {
      EXPECT_EQ(at("T"), t);
    }
  }
}

TEST_F(SettingsTest, TextsTheFormatCannotHoldAreCutAtTheSave) {
  auto s = NewSession("A");
  LoadSettings(*s);
  // The format cannot hold a quote inside a text, nor a line end. Both are dropped and the rest of
  // the text is kept: 12"5 becomes 125.
  s->criteria.clicheCriterion[1] = "12\"5";
  s->remembered.compositeKey = std::string(40, 'K');
  s->selection.currentPrinting = "1\r\n2";
  SaveSettings(*s);
  const CheckedFile file = CheckSettingsFile(ReadFile("SKV701.CFG"));
  ASSERT_TRUE(file.valid) << file.problem;
  auto t = NewSession("A");
  LoadSettings(*t);
  EXPECT_EQ(t->criteria.clicheCriterion[1], "125");
  EXPECT_EQ(t->selection.currentPrinting, "12");
  EXPECT_FALSE(t->remembered.compositeKey.empty());
  // Only requires that the 40 characters were shortened and not lost; the exact length is left
  // open.
  EXPECT_LT(t->remembered.compositeKey.size(), 40u);
}

// A save that cannot be written (here over the file-size limit, as on a
// full disk) keeps the old file and leaves no scratch file; the console
// says so once, and again only after a save that worked.
TEST_F(SettingsTest, ASaveThatCannotBeWrittenLeavesTheOldFileAndSaysSo) {
  HeadlessPlatform platform;
  const std::string old = " 3\r\n" + Record("C", DataLine("4c")) + Record("A", DataLine("4s"));
  WriteFile("SKV701.CFG", old);
  auto s = NewSession("C");
  s->screen.platform = &platform;
  LoadSettings(*s);
  s->selection.currentValue = "3c";
  test::FileSizeLimit limit;
  // Half the size of the old file lets a write begin and then fail partway, which is the case
  // where a half-written file could be left behind.
  limit.Set(old.size() / 2);
  SaveSettings(*s);
  SaveSettings(*s);
  // Lifted before the checks, so that only the two saves run under the limit.
  limit.Restore();
  EXPECT_EQ(s->statusCode, 1);
  EXPECT_EQ(ReadFile("SKV701.CFG"), old);
  EXPECT_EQ(platform.ConsoleLines(),
            std::vector<std::string>{"  SKV701.CFG cannot be saved (File too large): the "
                                     "settings stay as they were  "});
  for (const fs::directory_entry& entry : fs::directory_iterator("."))
    EXPECT_EQ(entry.path().filename(), "SKV701.CFG") << "nothing else is left";

  SaveSettings(*s);
  EXPECT_EQ(s->statusCode, 0);
  EXPECT_TRUE(ReadFile("SKV701.CFG").starts_with(" 3\r\n\"C\"\r\n\"3c\""));
  // Needed because a save with unchanged bytes writes nothing; it would succeed even under a limit
  // of 0 and give no message.
  s->selection.currentValue = "2c";  // something to save again
  limit.Set(0);
  SaveSettings(*s);
  limit.Restore();
  EXPECT_EQ(platform.ConsoleLines().size(), 2u) << "said again after a save that worked";
}

TEST_F(SettingsTest, SaveAndDeleteReportTheirFiles) {
  HeadlessPlatform platform;
  FileEventLog log;
  platform.SetEventLog(&log);
  auto s = NewSession();
  s->screen.platform = &platform;
  LoadSettings(*s);
  SaveSettings(*s);
  DeleteFile(*s, "SKV701.CFG");
  DeleteFile(*s, "SKV701.CFG");  // gone already: nothing to report
  using Event = std::pair<std::string, std::string>;
  // The exact list also shows that the load reports nothing and that no event names a scratch
  // file.
  EXPECT_EQ(log.events, (std::vector<Event>{{"written", "SKV701.CFG"}, {"deleted", "SKV701.CFG"}}));
}

// A save that would write the bytes the file holds leaves it as it is (the
// same file, no scratch file, no wait for the disk) and is reported as a
// save; anything that differs, the tidying of a damaged file included, is
// written.
TEST_F(SettingsTest, ASaveThatChangesNothingLeavesTheFileAsItIs) {
  struct Case {
    const char* what;
    std::string file;  // "" for none
    std::function<void(SessionState&)> change;
    bool leftAsItIs;
  };
  const std::string sound = " 3\r\n" + Record("C", DataLine("4c")) + Record("A", DataLine("4s"));
  const std::vector<Case> cases = {
      {"nothing changed", sound, [](SessionState&) {}, true},
      {"another value", sound, [](SessionState& s) { s.selection.currentValue = "3c"; }, false},
      {"another window size", sound, [](SessionState& s) { s.screen.scaleFactor = 2; }, false},
      {"a scale outside 2-4 put right", " 7\r\n" + Record("C", DataLine("4c")),
       [](SessionState&) {}, false},
      {"a damaged record left out", sound + "\"A\"\r\n\"4s\",\"1\"\r\n", [](SessionState&) {},
       false},
      {"no file yet", "", [](SessionState&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("SKV701.CFG");
    if (!c.file.empty()) WriteFile("SKV701.CFG", c.file);
    struct stat before {};
    // Records whether there was a file at all, since before.st_ino means nothing when stat fails.
    const bool existed = ::stat("SKV701.CFG", &before) == 0;
    HeadlessPlatform platform;
    FileEventLog log;
    platform.SetEventLog(&log);
    auto s = NewSession("C");
    s->screen.platform = &platform;
    LoadSettings(*s);
    c.change(*s);
    // Composed before the save from the same old content, as an independent expectation for the
    // bytes on disk afterwards.
    const std::string expected = ComposeSettingsFile(*s, c.file);
    SaveSettings(*s);
    EXPECT_EQ(s->statusCode, 0);
    EXPECT_EQ(ReadFile("SKV701.CFG"), expected);
    struct stat after {};
    ASSERT_EQ(::stat("SKV701.CFG", &after), 0);
    // An unchanged inode number means the same file was kept; replacing it with a newly written
    // one gives another number. Comparing the contents alone could not tell the two apart.
    EXPECT_EQ(existed && after.st_ino == before.st_ino, c.leftAsItIs)
        << "the same file or a new one";
    // Checks the table against itself: a case may be marked as left alone only if the composed
    // bytes equal the old ones.
    EXPECT_EQ(c.leftAsItIs, expected == c.file);
    using Event = std::pair<std::string, std::string>;
    // One event is expected in every case, also when nothing was written to the disk.
    EXPECT_EQ(log.events, (std::vector<Event>{{"written", "SKV701.CFG"}}));
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
      EXPECT_EQ(entry.path().filename(), "SKV701.CFG") << "nothing else is left";
  }
}

TEST_F(SettingsTest, DeleteFileRemovesTheFileAndIgnoresAMissingOne) {
  auto s = NewSession();
  WriteFile("BMPFILE.TMP", "raster");
  WriteFile("KEEP.TXT", "kept");
  // Deleting a missing file must neither fail nor touch the files that are there.
  DeleteFile(*s, "MISSING.TMP");
  EXPECT_TRUE(fs::exists("BMPFILE.TMP"));
  EXPECT_TRUE(fs::exists("KEEP.TXT"));
  DeleteFile(*s, "BMPFILE.TMP");
  EXPECT_FALSE(std::ifstream("BMPFILE.TMP").is_open());
  EXPECT_EQ(ReadFile("KEEP.TXT"), "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
  // Only KEEP.TXT may remain, so the deletion left no helper file behind either.
  EXPECT_EQ(entries, 1);
}

// Reaching the limit is not a failure: the function returns true with the first 4096 bytes and
// reports the cut through the flag.
TEST_F(SettingsTest, ReadFileBoundedStopsAtItsLimit) {
  WriteFile("BIG", std::string(10000, 'z'));
  std::string out;
  bool truncated = false;
  ASSERT_TRUE(ReadFileBounded("BIG", 4096, out, &truncated));
  EXPECT_EQ(out.size(), 4096u);
  EXPECT_TRUE(truncated);
  ASSERT_TRUE(ReadFileBounded("BIG", 20000, out, &truncated));
  // The same string and flag are used again: 10000 and not 14096 bytes shows that out is replaced
  // and not appended to, and the flag must go back to false.
  EXPECT_EQ(out.size(), 10000u);
  EXPECT_FALSE(truncated);
  fs::create_directory("ADIR");
  // A directory and a missing file both return false. The flag argument may be left out.
  EXPECT_FALSE(ReadFileBounded("ADIR", 100, out));
  EXPECT_FALSE(ReadFileBounded("NONE", 100, out));
}

}  // namespace
}  // namespace skv
