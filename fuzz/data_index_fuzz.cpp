// The data file's two-level index, read and checked once when the file is
// opened, and the lookups answered from it: any image is either refused with
// a reason or gives sections that lie inside the file, behind the index,
// found again by their names; a section is read to its end and no further;
// the program's lookups of the names it uses answer "not found" on a refused
// file; the check record of any bytes gets a verdict.
#include <string>
#include <vector>

#include "data/data_file.h"
#include "fuzz/fuzz_support.h"
#include "session/data_access.h"

namespace {

// Names the program looks up on its screens, found or not.
constexpr const char* kNames[] = {"AINFOF1",  "TINFOF2", "AINFOF0", "TRAMDAT", "A2sDAT", "C3cDAT",
                                  "ARFANTAL", "SKIVORA", "0a028",   "T2s",     "V5\x9b", "AD2s1",
                                  "ACSERIER", "",        "A",       "  X"};

// Reads the whole section through the bounded reader: the sizes add up and
// nothing is read past its end.
void ReadThrough(const skv::DataFile& file, skv::SectionRange range) {
  skv::SectionReader reader(file, range);
  std::string bytes;
  int64_t read = 0;
  while (reader.Remaining() >= 18) {
    std::string line;
    SKV_FUZZ_CHECK(reader.DecodeRecord(line));
    SKV_FUZZ_CHECK(line.size() == 24);
    read += 18;
  }
  SKV_FUZZ_CHECK(reader.Read(static_cast<size_t>(reader.Remaining()), bytes));
  read += static_cast<int64_t>(bytes.size());
  SKV_FUZZ_CHECK(read == range.Size());
  SKV_FUZZ_CHECK(!reader.Read(1, bytes));
  int16_t number = 0;
  SKV_FUZZ_CHECK(!reader.ReadInt16(number));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image(data, data + size);
  std::vector<skv::IndexEntry> entries;
  const skv::DataFileCheck walked = skv::ReadIndex(image, entries);

  skv::SessionState& s = skv::fuzz::PlainSession();
  const skv::DataFileCheck opened = s.data.file.OpenImage(std::move(image));
  const skv::DataFile& file = s.data.file;
  SKV_FUZZ_CHECK(opened.status == walked.status);
  SKV_FUZZ_CHECK(file.IndexSound() == opened.ok());
  if (!opened.ok()) {
    SKV_FUZZ_CHECK(!opened.detail.empty() || opened.status == skv::DataFileStatus::kEmpty);
    SKV_FUZZ_CHECK(file.Index().empty());
  }

  for (const skv::IndexEntry& entry : file.Index()) {
    SKV_FUZZ_CHECK(entry.start >= 0 && entry.start <= entry.end && entry.end <= file.Size());
    const skv::IndexEntry* byKey = file.Find({entry.group, entry.name});
    SKV_FUZZ_CHECK(byKey != nullptr);
    SKV_FUZZ_CHECK(byKey->start == entry.start && byKey->end == entry.end);
    SKV_FUZZ_CHECK(file.View(entry.Range()).size() == static_cast<size_t>(entry.end - entry.start));
    ReadThrough(file, entry.Range());
    // A name as the program spells it finds the section when its key is the
    // stored one (a stored key in lower case is never looked up).
    const std::string text = entry.group + entry.name;
    const skv::SectionKey key = skv::SectionName(text);
    if (key.group == entry.group && key.name == entry.name) {
      const skv::SectionLookup found = skv::FindSection(file, text);
      SKV_FUZZ_CHECK(found.Found() || found.status == skv::LookupStatus::kBlankName);
      if (found.Found()) SKV_FUZZ_CHECK(found.range.start == entry.start);
    }
  }

  // The check record the program verifies after the index: a verdict for
  // any bytes, never a read outside them.
  const skv::DataFileCheck sealed = skv::VerifyCheckRecord({data, size});
  SKV_FUZZ_CHECK(sealed.ok() || sealed.status == skv::DataFileStatus::kDamaged);

  for (const char* name : kNames) {
    s.statusCode = 0;
    skv::FindSection(s, name);
    const int16_t status = s.statusCode;
    SKV_FUZZ_CHECK(status == 0 || status == 90 || status == 91);
    if (!opened.ok()) SKV_FUZZ_CHECK(status != 0);
    if (status == 0) {
      SKV_FUZZ_CHECK(s.data.sectionStart <= s.data.sectionEnd);
      SKV_FUZZ_CHECK(s.data.sectionEnd <= file.Size());
      SKV_FUZZ_CHECK(file.Position() == s.data.sectionStart);
    }
  }
  return 0;
}
