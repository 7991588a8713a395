#include "shell/settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/positions.h"
#include "data/cp850.h"
#include "data/text.h"
#include "platform/platform.h"
#include "search/search_criteria.h"
#include "session/file_helpers.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kQuote = '"';
constexpr const char* kDefaultBaseName = "SKV701";

// Longest texts a record may hold. The screens never produce longer ones; a
// longer field means the file is damaged, and the record is passed over.
constexpr size_t kValueLength = 4;      // "100ø"
constexpr size_t kPrintingLength = 8;   // "9b-10"
constexpr size_t kPositionLength = 6;   // "B100"
constexpr size_t kPeriodLength = 2;     // "1", "2" or ""
constexpr size_t kCriterionLength = 8;  // cliché codes such as "12.5"
constexpr size_t kLabelLength = 24;     // set names and frame-setting labels
constexpr size_t kNumberLength = 6;     // "-32768"

// One field of the data line and where it lives in the session.
struct SettingsField {
  bool isText;
  size_t maxLength;                     // texts only
  std::string& (*text)(SessionState&);  // texts
  int16_t& (*number)(SessionState&);    // numbers
};
constexpr SettingsField Text(size_t maxLength, std::string& (*field)(SessionState&)) {
  return {true, maxLength, field, nullptr};
}
constexpr SettingsField Number(int16_t& (*field)(SessionState&)) {
  return {false, kNumberLength, nullptr, field};
}

// The 28 fields of a data line, in file order.
constexpr std::array<SettingsField, kSettingsFieldCount> kFields = {{
    Text(kValueLength, [](SessionState& s) -> std::string& { return s.selection.currentValue; }),
    Text(kPrintingLength,
         [](SessionState& s) -> std::string& { return s.selection.currentPrinting; }),
    Text(kPrintingLength,
         [](SessionState& s) -> std::string& { return s.selection.previousPrinting; }),
    Text(kPositionLength,
         [](SessionState& s) -> std::string& { return s.selection.currentPositionText; }),
    Text(kPeriodLength, [](SessionState& s) -> std::string& { return s.selection.framePeriod; }),
    Number([](SessionState& s) -> int16_t& { return s.criteria.stripLength; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.columnCriterion[1]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.columnCriterion[2]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.columnCriterion[3]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.typeCriterion[1]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.typeCriterion[2]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.typeCriterion[3]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.clicheCriterion[1]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.clicheCriterion[2]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.clicheCriterion[3]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.frameTypeCriterion[1]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.frameTypeCriterion[2]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.frameTypeCriterion[3]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.frameCriterion[1]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.frameCriterion[2]; }),
    Text(kCriterionLength,
         [](SessionState& s) -> std::string& { return s.criteria.frameCriterion[3]; }),
    Number([](SessionState& s) -> int16_t& { return s.remembered.printingInfoShown; }),
    Text(kLabelLength, [](SessionState& s) -> std::string& { return s.remembered.compositeKey; }),
    Text(kLabelLength,
         [](SessionState& s) -> std::string& { return s.remembered.compositeKeyBicoloured; }),
    Number([](SessionState& s) -> int16_t& { return s.remembered.compositeMode; }),
    Number([](SessionState& s) -> int16_t& { return s.remembered.compositePage; }),
    Number([](SessionState& s) -> int16_t& { return s.remembered.compositePageBicoloured; }),
    Number([](SessionState& s) -> int16_t& { return s.criteria.includeUnknownTypes; }),
}};

// A sound record of the file: its key, its data line as it stood, and the
// field texts (quotes removed).
struct SettingsRecord {
  std::string key;
  std::string dataLine;
  std::array<std::string, kSettingsFieldCount> fields;
};

std::string BaseName(const SessionState& s) {
  return s.shell.baseName.empty() ? std::string(kDefaultBaseName) : s.shell.baseName;
}

// The lines of a settings file one after another. A line ends with CR LF,
// with LF or with CR alone: files edited or copied on other systems keep
// their records.
class LineReader {
 public:
  explicit LineReader(std::string_view content) : rest_(content) {}
  bool Next(std::string_view& line) {
    if (rest_.empty()) return false;
    const size_t end = rest_.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      line = rest_;
      rest_ = {};
      return true;
    }
    line = rest_.substr(0, end);
    const size_t ending = rest_.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    rest_.remove_prefix(end + ending);
    return true;
  }

 private:
  std::string_view rest_;
};

// A plain decimal that fits the 16-bit fields: an optional minus and digits.
std::optional<int16_t> ParseNumber(std::string_view text) {
  if (text.empty() || text.size() > kNumberLength) return std::nullopt;
  size_t at = 0;
  const bool negative = text[0] == '-';
  if (negative) at = 1;
  if (at == text.size()) return std::nullopt;
  int32_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    value = value * 10 + (text[at] - '0');
  }
  if (negative) value = -value;
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(value);
}

// Characters a text field can hold: anything printable in code page 850
// except the quote that delimits it.
bool IsTextCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 0x20 && c != kQuote;
}

bool ParseKeyLine(std::string_view line, std::string& key) {
  line = TrimBlanks(line);
  if (line.size() != 3 || line[0] != kQuote || line[2] != kQuote) return false;
  key.assign(1, line[1]);
  return IsIssueLetter(key);
}

bool ParseDataLine(std::string_view line, std::array<std::string, kSettingsFieldCount>& fields) {
  size_t at = 0;
  for (size_t f = 0; f < kFields.size(); ++f) {
    if (f > 0) {
      if (at >= line.size() || line[at] != ',') return false;
      ++at;
    }
    const SettingsField& field = kFields[f];
    if (field.isText) {
      if (at >= line.size() || line[at] != kQuote) return false;
      const size_t close = line.find(kQuote, at + 1);
      if (close == std::string_view::npos) return false;
      const std::string_view text = line.substr(at + 1, close - at - 1);
      if (text.size() > field.maxLength) return false;
      for (char c : text) {
        if (!IsTextCharacter(c)) return false;
      }
      fields[f] = text;
      at = close + 1;
    } else {
      size_t end = line.find(',', at);
      if (end == std::string_view::npos) end = line.size();
      const std::string_view text = line.substr(at, end - at);
      if (!ParseNumber(text)) return false;
      fields[f] = text;
      at = end;
    }
  }
  return TrimBlanks(line.substr(at)).empty();
}

// The sound records of a file's lines after line 1, in file order, at most
// one per key (the first). A key line without a sound data line behind it is
// passed over, and so is a line that is neither; the next key line starts
// the next record.
std::vector<SettingsRecord> ParseRecords(std::string_view content) {
  std::vector<SettingsRecord> records;
  LineReader reader(content);
  std::string_view line;
  if (!reader.Next(line)) return records;  // line 1, the scale
  bool haveLine = reader.Next(line);
  while (haveLine) {
    SettingsRecord record;
    if (!ParseKeyLine(line, record.key)) {
      haveLine = reader.Next(line);
      continue;
    }
    std::string_view data;
    if (!reader.Next(data)) break;
    std::string nextKey;
    if (ParseKeyLine(data, nextKey)) {  // a record without its data line
      line = data;
      continue;
    }
    const bool seen = std::any_of(records.begin(), records.end(),
                                  [&](const SettingsRecord& r) { return r.key == record.key; });
    if (!seen && ParseDataLine(data, record.fields)) {
      record.dataLine = data;
      records.push_back(std::move(record));
    }
    haveLine = reader.Next(line);
  }
  return records;
}

void ApplyRecord(SessionState& s, const SettingsRecord& record) {
  for (size_t f = 0; f < kFields.size(); ++f) {
    const SettingsField& field = kFields[f];
    if (field.isText) {
      field.text(s) = record.fields[f];
    } else {
      field.number(s) = ParseNumber(record.fields[f]).value_or(0);
    }
  }
}

std::string FormatText(std::string_view text, size_t maxLength) {
  std::string out;
  for (char c : text) {
    if (out.size() == maxLength) break;
    if (IsTextCharacter(c)) out += c;
  }
  return out;
}

// The data line of the session's state. Texts that a record cannot hold (a
// quote, a control character, more than the field takes) are cut so that the
// file always loads back.
std::string FormatDataLine(SessionState& s) {
  std::string line;
  for (size_t f = 0; f < kFields.size(); ++f) {
    const SettingsField& field = kFields[f];
    if (f > 0) line += ',';
    if (field.isText) {
      line += kQuote;
      line += FormatText(field.text(s), field.maxLength);
      line += kQuote;
    } else {
      line += std::to_string(field.number(s));
    }
  }
  return line;
}

std::string KeyLine(std::string_view key) {
  std::string line(1, kQuote);
  line += key;
  line += kQuote;
  return line;
}

void SetCommonDefaults(SessionState& s) {
  s.criteria.frameTypeCriterion[1] = "A";
  s.criteria.frameTypeCriterion[2] = "B";
  s.criteria.stripLength = 2;
  s.selection.currentPositionText = "1";
  s.selection.framePeriod = "1";
}

// The defaults of the issue table for the chosen issue (the first-run issue
// when none is chosen).
void SetIssueDefaults(SessionState& s) {
  SelectionState& sel = s.selection;
  if (sel.issueLetter.empty()) sel.issueLetter = kFirstRunIssue;
  ResetCriteria(s);
  sel.currentPrinting = "1";
  if (const IssueInfo* issue = FindIssue(sel.issueLetter)) {
    sel.currentValue = issue->defaults.currentValue;
    sel.previousPrinting = issue->defaults.previousPrinting;
    sel.lastPrinting = issue->defaults.lastPrinting;
  }
  SetCommonDefaults(s);
}

// First run: the first-run issue with its defaults (T 2s), the middle
// window size.
void SetFirstRunDefaults(SessionState& s) {
  s.selection.issueLetter = kFirstRunIssue;
  SetIssueDefaults(s);
  s.screen.scaleFactor = 3;
}

void FinishLoad(SessionState& s) {
  SelectionState& sel = s.selection;
  s.remembered.compositePage = 1;
  s.remembered.compositePageBicoloured = 1;
  if (s.criteria.stripLength < 1 || s.criteria.stripLength > 3) s.criteria.stripLength = 1;
  sel.currentPosition =
      static_cast<int16_t>(std::min(PositionOfText(sel.currentPositionText), int{INT16_MAX}));
  s.statusCode = 0;
  sel.icelandGroup = sel.issueLetter == kIcelandIssue ? 1 : 0;
  // The Iceland aur values of the bicoloured issue are kept under the
  // Iceland issue; loaded, they belong to the issue of their ring entry.
  const std::string owner = IcelandSwitchIssue(sel.icelandGroup, sel.issueLetter, sel.currentValue);
  if (!owner.empty()) {
    sel.issueLetter = owner;
    ResetCriteria(s);
  }
  RefreshCatalogueData(s);
}

}  // namespace

std::string SettingsFileName(const SessionState& s) { return BaseName(s) + ".CFG"; }
std::string SettingsScratchFileName(const SessionState& s) { return BaseName(s) + ".XXX"; }

SettingsFileRead ReadSettingsFile(const SessionState& s, std::string& content) {
  const std::string name = SettingsFileName(s);
  bool truncated = false;
  bool missing = false;
  if (ReadFileBounded(name, kSettingsFileLimit_bytes, content, &truncated, &missing)) {
    if (!truncated) return SettingsFileRead::kRead;
    content.clear();  // its records beyond the limit could not be kept
    return SettingsFileRead::kUnreadable;
  }
  content.clear();
  return missing ? SettingsFileRead::kMissing : SettingsFileRead::kUnreadable;
}

void LoadSettingsFrom(SessionState& s, std::string_view content) {
  s.statusCode = 0;
  LineReader reader(content);
  std::string_view line1;
  const std::optional<int16_t> scale =
      reader.Next(line1) ? ParseNumber(TrimBlanks(line1)) : std::nullopt;
  // A scale outside 2-4 is used until the next save puts 3 in its place; a
  // line 1 that is no number at all counts as 3 at once.
  s.screen.scaleFactor = scale.value_or(3);

  bool matched = false;
  for (const SettingsRecord& record : ParseRecords(content)) {
    // Records are read into the session one by one, so an issue without a
    // record keeps the fields its defaults do not set from the last one.
    ApplyRecord(s, record);
    if (s.selection.issueLetter.empty()) s.selection.issueLetter = record.key;
    if (record.key == s.selection.issueLetter) {
      matched = true;
      break;
    }
  }
  if (!matched) SetIssueDefaults(s);
  FinishLoad(s);
}

void LoadSettings(SessionState& s) {
  s.statusCode = 0;
  std::string content;
  if (ReadSettingsFile(s, content) == SettingsFileRead::kRead) {
    LoadSettingsFrom(s, content);
    return;
  }
  // No file, or one that cannot be read. With an issue already chosen that
  // issue keeps its place with its defaults.
  if (s.selection.issueLetter.empty()) {
    SetFirstRunDefaults(s);
  } else {
    SetIssueDefaults(s);
  }
  FinishLoad(s);
}

std::string ComposeSettingsFile(SessionState& s, std::string_view oldContent) {
  const std::string key = SettingsKey(s);
  // The window is created from this scale after the save; the file and the
  // window always agree on a size that exists.
  if (s.screen.scaleFactor < 2 || s.screen.scaleFactor > 4) s.screen.scaleFactor = 3;

  std::string content = " " + std::to_string(s.screen.scaleFactor);
  content += kLineEnd;
  std::vector<std::string> written;
  if (IsIssueLetter(key)) {
    content += KeyLine(key);
    content += kLineEnd;
    content += FormatDataLine(s);
    content += kLineEnd;
    written.push_back(key);
  }
  // The other issues' records follow as they stood; a damaged one cannot be
  // read and is not carried forward.
  for (const SettingsRecord& record : ParseRecords(oldContent)) {
    if (std::find(written.begin(), written.end(), record.key) != written.end()) continue;
    content += KeyLine(record.key);
    content += kLineEnd;
    content += record.dataLine;
    content += kLineEnd;
    written.push_back(record.key);
  }
  return content;
}

size_t CountSettingsRecords(std::string_view content) { return ParseRecords(content).size(); }

std::string SettingsKey(const SessionState& s) {
  const SelectionState& sel = s.selection;
  const bool icelandGroupValue =
      IsBicolouredIssue(sel.issueLetter) && IsIcelandBicolouredValue(sel.currentValue);
  return icelandGroupValue ? std::string(kIcelandIssue) : sel.issueLetter;
}

void SaveSettings(SessionState& s) {
  std::string old;
  const SettingsFileRead read = ReadSettingsFile(s, old);
  if (read == SettingsFileRead::kUnreadable) {
    // Saving now would put a file with only this issue in place of records
    // that could not be read: the old file stays as it is, and the user is
    // told once why nothing is remembered.
    if (s.screen.scaleFactor < 2 || s.screen.scaleFactor > 4) s.screen.scaleFactor = 3;
    s.statusCode = 1;
    if (!s.shell.settingsUnreadableReported) {
      s.shell.settingsUnreadableReported = true;
      if (Platform* platform = s.screen.platform)
        platform->ConsoleLine(UnreadableSettingsMessage(s));
    }
    return;
  }
  const std::string content = ComposeSettingsFile(s, old);

  s.statusCode = 0;
  const std::string target = SettingsFileName(s);
  std::string why;
  // A pass that changed nothing (the first pass of every start among them)
  // would write the very bytes the file holds, and wait for the disk twice
  // to do it: the file is left as it is. Nothing can be lost by that: the
  // settings are in the file, and every save of ours that put them there
  // was flushed to the disk before it counted as done.
  const bool unchanged = read == SettingsFileRead::kRead && content == old;
  if (!unchanged && !ReplaceFileDurably(target, SettingsScratchFileName(s), content, why)) {
    // The old file stays as it was, and no scratch file is left. Every pass
    // saves: the console says it once, until a save works again.
    s.statusCode = 1;
    if (!s.shell.settingsSaveFailureReported) {
      s.shell.settingsSaveFailureReported = true;
      if (Platform* platform = s.screen.platform)
        platform->ConsoleLine(SettingsSaveFailureMessage(s, why));
    }
    return;
  }
  s.shell.settingsSaveFailureReported = false;
  if (Platform* platform = s.screen.platform) {
    if (EventLog* log = platform->Log()) log->File("written", target);
  }
}

std::string SettingsSaveFailureMessage(const SessionState& s, std::string_view why) {
  return "  " + SettingsFileName(s) + " cannot be saved (" + cp850::FromUtf8(why) +
         "): the settings stay as they were  ";
}

std::string UnreadableSettingsMessage(const SessionState& s) {
  return "  " + SettingsFileName(s) +
         " cannot be read: it is left as it is and the settings are not saved  ";
}

void ResetIssueSettings(SessionState& s) {
  // The record this state is saved under is the one that goes back to its
  // defaults; for the Iceland aur values of the bicoloured issue that is I.
  s.selection.issueLetter = SettingsKey(s);
  SetIssueDefaults(s);
  FinishLoad(s);
}

}  // namespace skv
