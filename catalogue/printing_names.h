// How the printings of a value are named. Most are the numbers the
// catalogue counts; some printings were made in parts and are named with a
// letter ("8a", "8b", "33A"), and some pairs share one block of printing
// data and are named as one ("2-3", "96-97", "9b-10"). A printing typed or
// stepped to is rewritten into the name the data know it by, and PgUp and
// PgDn step through the parts and over the pairs.
//
// The joined printings are one table for every issue. The other naming
// rules are a PrintingNaming record: the single-coloured issues have one
// (kSingleColouredNaming), and the bicoloured issue, whose parts and pairs
// are named by rules of its own, has a record of the same shape that the
// same operations take (catalogue/printing_steps.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skv {

// Two printings of a value that share one block of printing data and are
// known by one name.
struct JoinedPrinting {
  std::string_view valueCode;  // issue letter + value: "A4s", "T4\x9b"
  std::string_view first;      // the two printings as the catalogue counts them:
  std::string_view second;     //   "96" and "97", "9b" and "10"
  std::string_view label;      // the name: "96-97", "101-102"
  std::string_view listed;     // as occurrence lists write it behind the value: "101-2"
};
// Every joined printing, A4s 2-3 and the bicoloured ones.
std::span<const JoinedPrinting> JoinedPrintings();
// The joined printing a printing of the value names: by its label ("2-3")
// or by one of the two printings it joins ("2", "3"; "10" for "9b-10");
// nullptr for any other printing.
const JoinedPrinting* FindJoinedPrinting(std::string_view valueCode, std::string_view printing);
// An occurrence entry keeps value and printing in six characters, which
// cuts the longer joined printings ("4\x9b" "96-9", "8\x9b" "9b-1"); this
// gives them whole as the collector writes them ("4\x9b" "96-97",
// "4\x9b" "101-2"). Any other code is given as it is.
std::string CompletedPrintingCode(std::string_view code);

// One rule of a naming table, keyed by issue letter + value + printing:
// "A4s8" -> "8a".
struct PrintingRename {
  std::string_view from;
  std::string_view to;
};

// The rules by which the printings of one kind of issue are named and
// stepped. Every key is issue letter + value + printing ("A2s4b", or for the
// bicoloured issue "T8\x9b" "9a"); the joined printings come from their own
// table and are not repeated here.
struct PrintingNaming {
  // Rewritten before anything else, on the printing as it was typed (the
  // bicoloured 16 øre writes its parts in capitals: "33a" -> "33A").
  std::span<const PrintingRename> retyped;
  // The printings that keep their letter; every other printing becomes its
  // number (" 07" -> "7", "12x" -> "12"), and a joined printing its label.
  std::span<const std::string_view> lettered;
  // A printing number that stands for a lettered printing: "A4s8" -> "8a".
  std::span<const PrintingRename> canonical;
  // PgUp and PgDn through the lettered parts ("A4s8b" back -> "8a"). From a
  // joined printing PgDn goes on behind the second printing it joins
  // ("2-3" -> "4") in every naming.
  std::span<const PrintingRename> backSteps;
  std::span<const PrintingRename> forwardSteps;
  // Whether PgUp from the printing behind a joined one names the joined
  // printing at once, as a step through parts (the printing remembered for
  // the search stays): the bicoloured issue's rule. Otherwise PgUp steps to
  // the number before ("4" -> "3"), which is then named "2-3".
  bool backIntoJoined = false;
  // Whether a step refused at the first or last printing still rewrites the
  // printing into its name: the single-coloured issues do, the bicoloured
  // issue leaves it as it is.
  bool normaliseAtLimit = true;
};

// The naming of the single-coloured issues: the lettered printings of A 2s,
// 3s and 4s and of V 20 øre.
extern const PrintingNaming kSingleColouredNaming;
// The naming of the bicoloured issue: its lettered parts (2s 3a/3b, 4ø 11a/b
// and 21a/b, 8ø 9a and 33a/b, 16ø 33A/B, 20ø 1a/b, 3c and 10c 6a/b), and
// PgUp from behind a joined printing to the joined printing.
extern const PrintingNaming kBicolouredNaming;

// The name of a printing of issue + value under a naming: the retyped rule,
// blanks removed, the number alone except for a lettered or joined
// printing, then the joined label or the canonical lettered name of that
// number.
std::string PrintingName(const PrintingNaming& naming, std::string_view issueLetter,
                         std::string_view value, std::string_view printing);

// The printing PgUp (forward false) or PgDn steps to from a printing through
// the naming's tables and the joined printings; nothing when the step goes
// by number.
std::optional<std::string> NamedPrintingStep(const PrintingNaming& naming,
                                             std::string_view issueLetter, std::string_view value,
                                             std::string_view printing, bool forward);

}  // namespace skv
