/*
 * Turns the bytes of a types section into page and note records, and a record's keys into the
 * section names, labels and titles that the pages show. ReadTypesSection cuts the bytes into
 * fixed-size records and then corrects page numbers across the whole list. FindValuePage searches
 * that list with a key padded to four characters, which the two ValueKey functions build. The type
 * keys of the page found go on to TypeDrawingName and TypeLabel, and ParseTypeDrawing splits the
 * section of a drawing. Nothing is kept between calls.
 */
#include "types/types_records.h"

#include <algorithm>

#include "catalogue/catalogue_tables.h"
#include "data/data_format.h"
#include "data/text.h"
#include "flaws/flaw_record.h"

namespace skv {
namespace {

constexpr size_t kValueKeySize = 4;
constexpr size_t kTypeKeySize = 4;
constexpr size_t kTypeKeysAt = 12;  // bytes 13-36
constexpr size_t kNoteTextAt = 5;   // bytes 6 to the end
constexpr size_t kMinimumPicture = 10;

size_t RecordSize(TypesLayout layout) {
  return layout == TypesLayout::kClassic ? format::kTypesRecordSize
                                         : format::kBicolouredTypesRecordSize;
}

// Needs a whole record, since substr throws when a field starts beyond the end; the loop in
// ReadTypesSection sees to that.
TypesPageRecord ReadPage(std::string_view record) {
  TypesPageRecord page;
  page.valueKey = std::string(record.substr(0, kValueKeySize));
  page.pageNumber = NumericValue(record.substr(4, 3));
  page.pageTotal = NumericValue(record.substr(7, 3));
  // Cell 3, the first of the bottom row, starts at 12 + 4 * 3 = 24.
  for (size_t cell = 0; cell < kTypeCells; ++cell)
    page.typeKeys[cell] = TrimRight(record.substr(kTypeKeysAt + kTypeKeySize * cell, kTypeKeySize));
  return page;
}

TypesNote ReadNote(std::string_view record) {
  TypesNote note;
  note.valueStart = std::string(record.substr(0, 3));
  // Without the cast a byte above 127 would turn negative where char is signed. Code 65 puts the
  // line at y = 12 * 65 - 732 = 48.
  note.rowCode = static_cast<unsigned char>(record[3]);
  note.text = TrimRight(record.substr(kNoteTextAt));
  return note;
}

// The Iceland frame types that the pages label by their number alone.
struct IcelandFrameLabel {
  std::string_view key;
  std::string_view label;
};
constexpr IcelandFrameLabel kIcelandFrameLabels[] = {
    {"IRR", ""}, {"IOR", ""}, {"I1", "M.1"}, {"I1OR", "M.1"}, {"I2", "M.2"}, {"I2OR", "M.2"},
};

// A "-" of a type key is shown as "`", the sign of a type between two.
std::string ShownKey(std::string_view typeKey) {
  std::string shown(typeKey);
  std::replace(shown.begin(), shown.end(), '-', '`');
  return shown;
}

// The pages of each value whose stored numbers contradict themselves, by
// their places among the value's records. A page 0 (a value without types)
// keeps its 0.
void RenumberContradictions(std::vector<TypesPageRecord>& pages) {
  for (size_t i = 0; i < pages.size(); ++i) {
    const TypesPageRecord& page = pages[i];
    // One bad page is enough to renumber its value, earlier pages included: "1 of 4" and "7 of 4"
    // become "1 of 2" and "2 of 2".
    if (page.renumbered || page.pageNumber <= page.pageTotal) continue;
    const std::string key = page.valueKey;
    int count = 0;
    // Counted before the numbering, because the first page already needs the final total.
    for (const TypesPageRecord& other : pages)
      count += other.valueKey == key && other.pageNumber > 0 ? 1 : 0;
    int place = 0;
    for (TypesPageRecord& other : pages) {
      if (other.valueKey != key || other.pageNumber <= 0) continue;
      other.renumbered = true;
      other.storedNumber = other.pageNumber;
      other.storedTotal = other.pageTotal;
      other.pageNumber = ++place;
      other.pageTotal = count;
    }
  }
}

}  // namespace

TypesSection ReadTypesSection(std::string_view bytes, TypesLayout layout) {
  TypesSection section;
  const size_t size = RecordSize(layout);
  // With 36-byte records, 100 bytes give two records; the last 28 bytes are left out.
  for (size_t index = 0; (index + 1) * size <= bytes.size(); ++index) {
    const std::string_view record = bytes.substr(index * size, size);
    if (record[0] == '*') break;
    // On the single-coloured pages the position alone tells a page from a note, so notes need
    // every page slot before them filled.
    if (layout == TypesLayout::kBicoloured ||
        index < static_cast<size_t>(format::kTypesPageRecords)) {
      section.pages.push_back(ReadPage(record));
    } else {
      section.notes.push_back(ReadNote(record));
    }
  }
  RenumberContradictions(section.pages);
  return section;
}

// Searches in a circle: with five pages and from = 3 the order is 3, 4, 0, 1, 2. An empty section
// skips the loop, and so the division by zero in the modulo.
int FindValuePage(const TypesSection& section, std::string_view valueKey, int from) {
  const int count = static_cast<int>(section.pages.size());
  if (from < 0 || from >= count) from = 0;
  for (int step = 0; step < count; ++step) {
    const int index = (from + step) % count;
    if (section.pages[static_cast<size_t>(index)].valueKey == valueKey) return index;
  }
  return -1;
}

std::string ValueKeyOfTyped(std::string_view typed, TypesLayout layout) {
  std::string key = cp850::ToLower(typed);
  if (!key.empty() && key[0] == 'r')
    key = layout == TypesLayout::kClassic ? "R" : "R" + key.substr(1);
  // Pads a short text and cuts a long one, as FindValuePage compares all four characters, blanks
  // included.
  key.resize(kValueKeySize, ' ');
  return key;
}

std::string ValueKeyOfValue(std::string_view value) {
  std::string key(value.substr(0, std::min(value.size(), kValueKeySize)));
  key.resize(kValueKeySize, ' ');
  return key;
}

bool IsFrameKey(std::string_view valueKey, TypesLayout layout) {
  if (layout == TypesLayout::kClassic) return TrimRight(valueKey) == "R";
  return !valueKey.empty() && valueKey[0] == 'R';
}

// Takes the type key as stored, not as shown: "1-2" is looked up with its "-", though its label
// reads "M.1`2".
std::string TypeDrawingName(std::string_view issueLetter, std::string_view valueKey,
                            std::string_view typeKey, TypesLayout layout) {
  if (IsFrameKey(valueKey, layout)) return "TM" + std::string(typeKey);
  return std::string(issueLetter) + TrimRight(valueKey) + "M" + std::string(typeKey);
}

std::string TypeLabel(std::string_view typeKey, std::string_view valueKey, TypesLayout layout) {
  if (layout == TypesLayout::kBicoloured)
    return (IsFrameKey(valueKey, layout) ? "RM." : "OM.") + ShownKey(typeKey);
  for (const IcelandFrameLabel& frame : kIcelandFrameLabels) {
    // An empty label is a valid answer and ends the search. The match is exact, so the key must
    // come without its trailing blanks, as ReadPage leaves it.
    if (frame.key == typeKey) return std::string(frame.label);
  }
  return "M." + ShownKey(typeKey);
}

std::string TypesPageTitle(std::string_view valueKey, std::string_view issueTitle,
                           TypesLayout layout) {
  const std::string value = TrimRight(valueKey);
  if (layout == TypesLayout::kBicoloured) {
    if (IsFrameKey(valueKey, layout))
      return "Rammetyper i hovedgruppe " + std::string(valueKey.substr(0, 2));
    return "Ovaltyper p\x86 " + ValueWithCurrency(value) + std::string(issueTitle);
  }
  // The value "R" gives "Typer på Rammer på tofarvede" before the issue title.
  const std::string shown = value == "R" ? "Rammer p\x86 tofarvede" : ValueWithCurrency(value);
  return "Typer p\x86 " + shown + std::string(issueTitle);
}

std::string TypesPageIndicator(const TypesPageRecord& page, TypesLayout layout) {
  if (page.pageNumber <= 0) {
    return layout == TypesLayout::kClassic ? "( Ingen typer er registreret )"
                                           : "( Ingen ovaltyper er registreret )";
  }
  // The numbers keep the blank that stands in front of a number in print.
  return "Side " + std::to_string(page.pageNumber) + " af " + std::to_string(page.pageTotal);
}

TypeDrawing ParseTypeDrawing(std::string_view section) {
  TypeDrawing drawing;
  const std::string_view window =
      section.substr(0, std::min(section.size(), format::kTypeDrawingWindow));
  // The description and the picture tag must lie within the window; the picture found here is just
  // its beginning.
  const FlawRecord fields = ParseFlawRecord(window);
  if (!fields.present) return drawing;
  drawing.present = true;
  drawing.description = fields.description;
  // The picture tag was found in the window; its picture goes on to the end
  // of the section.
  const size_t tag = window.size() - fields.picture.size() - format::kTagSize;
  // The picture in the window is taken to reach the window's end, so its length gives its start:
  // 400 picture bytes in a window of 480 start at byte 80, and a section of 2000 bytes yields
  // 1920.
  drawing.picture = std::string(section.substr(tag + format::kTagSize));
  drawing.pictureDrawable = drawing.picture.size() >= kMinimumPicture;
  return drawing;
}

}  // namespace skv
