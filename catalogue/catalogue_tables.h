// Catalogue facts the data file does not hold: how many printings a value
// has, the colours a value is shown in, the currency words, the new printings,
// the plate and sheet names, and how a position repeats on sheets whose rows
// or columns repeat. Keys are catalogue codes: issue letter + value text
// (+ printing), compared exactly. All texts are code page 850.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/text.h"  // NumericValue, which the catalogue codes are read by

namespace skv {

struct SessionState;

// A value typed with "Ø", "O", "o", "°" or "*" as its last character means
// øre: that character becomes "ø" in the caller's text.
void NormaliseValue(std::string& value);

// Printing counts; 0 for a code the catalogue does not list.
int ClassicPrintingCount(std::string_view issueLetter, std::string_view value);
int BicolouredPrintingCount(std::string_view value);

// Palette entries of a value's colour. The printing is read by its numeric
// value ("4a" counts as 4). Unknown codes give entry 8.
int ClassicColourEntry(std::string_view issueLetter, std::string_view value,
                       std::string_view printing);
struct BicolouredColourEntries {
  int centre = 8;
  int frame = 8;
};
BicolouredColourEntries BicolouredColours(std::string_view value);

// lastPrinting, valueKnown (and the printing fields of an unknown value) for
// issueLetter + currentValue; currentValue is normalised first.
void RefreshValueClassic(SessionState& s);
// The same from the bicoloured table; 20 øre has no plain printing 1, so "1"
// becomes "1a".
void RefreshValueBicoloured(SessionState& s);
// stampColour (and pictureColour) from the classic colour table.
void RefreshColoursClassic(SessionState& s);
// stampColour and frameColour of the bicoloured value; a pictureColour of 1
// or 2 (the centre or frame selector) becomes that colour.
void RefreshColoursBicoloured(SessionState& s);

// The value and colour refresh of the chosen issue: the bicoloured
// operations for the bicoloured issue, the classic ones otherwise.
void RefreshCatalogueData(SessionState& s);

// "4s" -> "4 skilling", "50ø" -> "50 øre", "10c" -> "10 cents",
// "1c" -> "1 cent", "16a" -> "16 aur".
std::string ValueWithCurrency(std::string_view value);

bool IsNewPrinting(std::string_view issueLetter, std::string_view value, std::string_view printing);
// Appends " (nytryk)" to text when the printing is a new printing.
void MarkNewPrinting(std::string_view issueLetter, std::string_view value,
                     std::string_view printing, std::string& text);

// Appends the plate or sheet name of sheet 1-4 of a printing code ("P4s4");
// sheet 0 (and any sheet outside 1-4) appends nothing.
void PlateName(int sheet, std::string_view code, std::string& text);

// All positions a cliché occupies on a sheet whose rows ("H"), columns ("V")
// or both ("K") repeat. key is the issue letter, printingKey the value +
// printing field of the occurrence (blank-padded to 6), layout the repeat
// letter, positionNumber the running number of the cliché; some Iceland
// printings have irregular repeats that replace the computed text.
std::string ExpandPosition(std::string_view key, std::string_view printingKey,
                           std::string_view layout, std::string_view positionText,
                           int positionNumber);

// The cliché-series print shows a few positions together with the position
// the same cliché held elsewhere on the sheet. code is the printing code
// (blank-padded to 7), position the position (blank-padded to 4). "o" and "ø"
// are the same letter in the code.
void CrossReference(std::string_view code, std::string_view position, std::string& text);

}  // namespace skv
