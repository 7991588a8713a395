// The settings file as LoadSettings and SaveSettings read it: any text must
// load without harm, and the file a save would write must keep every record
// the old text held, load back, and settle: saved again it stays the same.
// The last byte of the input chooses the issue (or none, the first record).
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kIssues[] = {"", "T", "C", "P", "A", "V", "M", "I", "J", "R", "L"};
  const char* const issue = size == 0 ? "" : kIssues[data[size - 1] % std::size(kIssues)];
  const std::string_view old = skv::fuzz::AsText(data, size);
  const size_t oldRecords = skv::CountSettingsRecords(old);
  skv::SessionState& s = skv::fuzz::PlainSession();
  s.shell.baseName = "SKV701";
  auto load = [&](const std::string& letter, std::string_view content) {
    s.selection = {};
    s.criteria = {};
    s.remembered = {};
    s.picture = {};
    s.selection.issueLetter = letter;
    skv::LoadSettingsFrom(s, content);
  };
  load(issue, old);
  const std::string saved = skv::ComposeSettingsFile(s, old);
  SKV_FUZZ_CHECK(skv::CountSettingsRecords(saved) >= oldRecords);
  SKV_FUZZ_CHECK(saved.size() >= 2 && saved.compare(saved.size() - 2, 2, "\r\n") == 0);

  // The saved file loads back and keeps its records when it is saved
  // again; from the second save on nothing changes. (Loading can change
  // the state once: a bicoloured Iceland value starts without criteria.)
  load(skv::SettingsKey(s), saved);
  const std::string again = skv::ComposeSettingsFile(s, saved);
  SKV_FUZZ_CHECK(skv::CountSettingsRecords(again) == skv::CountSettingsRecords(saved));
  load(skv::SettingsKey(s), again);
  SKV_FUZZ_CHECK(skv::ComposeSettingsFile(s, again) == again);
  return 0;
}
