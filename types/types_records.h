// The sections of the type pages and what the pages make of them: the page
// records (a value key, the page's number and count, six type keys in the
// grid order), the note lines of page 1, the names of the type drawings and
// the texts drawn around them. Everything here is a pure function of the
// section's bytes, so the tests and the fuzz target read it without a
// window.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

// The single-coloured pages (64-byte records with notes) or the bicoloured
// issue's (36-byte records: oval types and the frame types of the main
// groups R2, R4 and R5).
enum class TypesLayout { kClassic, kBicoloured };

inline constexpr int kTypeCells = 6;  // three columns, two rows

struct TypesPageRecord {
  std::string valueKey;  // four characters as stored: "4s  ", "R   ", "R2  "
  int pageNumber = 0;    // within the value; 0 when the value has no types
  int pageTotal = 0;
  // The value's records said a page beyond their count ("Side 7 af 4"), so
  // its pages are numbered by their places (ReadTypesSection); the numbers
  // as stored.
  bool renumbered = false;
  int storedNumber = 0;
  int storedTotal = 0;
  // Top row left to right, then the bottom row; trailing blanks removed,
  // "" for an empty cell.
  std::array<std::string, kTypeCells> typeKeys;
};

struct TypesNote {
  std::string valueStart;  // the first three characters of the value key it belongs to
  int rowCode = 0;         // the line stands at y = 12 x rowCode - 732
  std::string text;        // trailing blanks removed
};

struct TypesSection {
  std::vector<TypesPageRecord> pages;  // the page records in order: typesPage indexes them
  std::vector<TypesNote> notes;
};

// The records of a section up to the "*" record or the section's end; a
// record the end cuts short is not read. Single-coloured sections have at
// most 16 page records and the notes behind them; the bicoloured pages run
// to the end and have no notes. A value one of whose records gives a page
// beyond its count ("Side 7 af 4") has all its pages numbered by their
// places among its records instead ("Side 2 af 2"), so that the pages never
// contradict themselves.
TypesSection ReadTypesSection(std::string_view bytes, TypesLayout layout);

// The first page record of valueKey from page `from` on, and when there is
// none there, from the first page: -1 when the section has no page of it.
int FindValuePage(const TypesSection& section, std::string_view valueKey, int from);

// The value key of a text typed at the value prompt: lower case, four
// characters. A text beginning with "r" names frame types: "R   " on the
// single-coloured pages, "R" + the rest ("R4  ") on the bicoloured ones.
std::string ValueKeyOfTyped(std::string_view typed, TypesLayout layout);
// The value key of the current value as the pages start with it.
std::string ValueKeyOfValue(std::string_view value);
// Whether a value key names frame types ("R   ", "R2  ").
bool IsFrameKey(std::string_view valueKey, TypesLayout layout);

// The section of a type drawing: issue letter + value + "M" + type key
// ("A4sM12"); frame types are "TM" + type key.
std::string TypeDrawingName(std::string_view issueLetter, std::string_view valueKey,
                            std::string_view typeKey, TypesLayout layout);

// The label under a drawing: "M." + the key with "-" shown as "`"; the
// Iceland frame keys "IRR" and "IOR" have none, "I1"/"I1OR" and "I2"/"I2OR"
// read "M.1" and "M.2". The bicoloured pages label "OM." and "RM.".
std::string TypeLabel(std::string_view typeKey, std::string_view valueKey, TypesLayout layout);

// "Typer på 4 skilling 1864 Udgaven", "Ovaltyper på ...", "Rammetyper i
// hovedgruppe R2" (code page 850).
std::string TypesPageTitle(std::string_view valueKey, std::string_view issueTitle,
                           TypesLayout layout);
// "Side 2 af 2", or the text of a value without types.
std::string TypesPageIndicator(const TypesPageRecord& page, TypesLayout layout);

// A type drawing section: the description markup and the picture behind
// the picture tag. The fields are searched in the first 480 bytes; the
// picture runs to the section's end and never beyond it.
struct TypeDrawing {
  bool present = false;  // the section has its picture tag in the part searched
  std::string description;
  std::string picture;
  bool pictureDrawable = false;  // more than nine bytes of picture
};
TypeDrawing ParseTypeDrawing(std::string_view section);

}  // namespace skv
