// What the result lines of both searches are written with: the fields of a
// line put into its slot, cut or padded to their places, and the stamp
// tests' rules that both searches share (a text that must be absent or
// present, a type code). The single-coloured search (search/search_run.h)
// and the bicoloured one (search/bicoloured_search.h) build their lines and
// tests from these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace skv {

struct SessionState;

namespace line_fields {

// The slot blank (kResultLineSlot characters), its storage reused: a search
// writes thousands of lines.
void BlankSlot(std::string& line);
// Writes text into line from place at, within width places: cut when
// longer, padded on the right or (right-aligned) on the left when shorter.
void PutLeft(std::string& line, size_t at, std::string_view text, size_t width);
void PutRight(std::string& line, size_t at, std::string_view text, size_t width);
// The digits of a number on a sheet (1-100) into out; returns their count.
size_t PutNumber(char* out, int number);
char LastDigit(int number);

}  // namespace line_fields

// The rules of a criterion on a text of a position that both searches share.

// "·" or nothing: no criterion.
bool IsNoCriterion(std::string_view criterion);
// "÷" the text must be empty, "*" it must not be (and on the positions
// above sheet B not with a column criterion, whose numbering those sheets
// do not share), any other criterion the text itself.
bool TextCriterionPasses(std::string_view text, const std::string& criterion, int position,
                         const std::string& columnCriterion);
// A type criterion: a position of unknown type ("?") passes by "&" (Incl.
// or Excl.), "÷" and "*" as above, and a type code as codeMatches says.
using TypeCodeMatch = bool (*)(std::string_view type, std::string_view code);
bool TypeCriterionPasses(const SessionState& s, std::string_view type, const std::string& criterion,
                         int position, const std::string& columnCriterion,
                         TypeCodeMatch codeMatches);

}  // namespace skv
