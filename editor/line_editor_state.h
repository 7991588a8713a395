// Fields of the session used by the one-line input editor that every screen
// asks its values, printings, positions and numbers with.
#pragma once

#include <cstdint>
#include <string>

namespace skv {

struct LineEditorState {
  std::string inputText;      // in: the current answer; out: the new answer
  std::string inputPrevious;  // what an empty answer falls back to
  // The kind of prompt: "V" value, "T" printing, "P" position, "C" number,
  // "O"/"R" the oval- and frame-flaw numbers; "A", "B", "I" a position
  // prompt opened with that key.
  std::string promptKey;
  double inputX = 0;              // x offset of the field, design units
  int16_t inputAborted = 0;       // 1 when the user left with Esc
  int16_t inputEscape = 0;        // 1 when the user left with Esc (read by the key loops)
  std::string lastPositionInput;  // the last answer to a position prompt
  int16_t romanState = -1;        // -1 nothing yet, 0 after a plate numeral, 1 after its "-"
  // Set by the types page while it asks for a value: there "R" stands for the
  // frame types.
  int16_t typesPageValuePrompt = 0;
};

}  // namespace skv
