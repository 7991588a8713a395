/*
 * Turns the events of a headless run into lines of a text file. Each event method joins its fields
 * with tabs and hands the result to WriteLine, which drops it when no file is open. Write errors
 * are not reported at once but gathered in failed_, which Close returns, so the outcome is known
 * only after closing.
 */
#include "platform/headless/event_log_file.h"

#include <cmath>
#include <cstdio>

#include "data/cp850.h"

namespace skv {

std::string FormatLogCoordinate(double value) {
  // Rounding comes before the test for a whole number, so 12.999 becomes 1300 hundredths and
  // prints as "13", not "13.00".
  const double hundredths = std::round(value * 100.0);
  if (std::fmod(hundredths, 100.0) == 0.0) {
    return std::to_string(static_cast<long long>(hundredths / 100.0));
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
  std::string text = buffer;
  // Whole values have already returned, so at most one trailing zero can be left.
  if (text.back() == '0') text.pop_back();  // "12.50" -> "12.5"
  return text;
}

std::string FormatLogColour(Colour colour) {
  // Red sits in the low byte, so 0x0000FF gives "#ff0000". The buffer holds exactly the seven
  // characters and the NUL.
  const auto bgr = static_cast<uint32_t>(colour);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", bgr & 0xFFu, (bgr >> 8) & 0xFFu,
                (bgr >> 16) & 0xFFu);
  return buffer;
}

EventLogFile::~EventLogFile() { Close(); }

bool EventLogFile::Open(const std::filesystem::path& file) {
  Close();
  failed_ = false;
  file_ = std::fopen(file.c_str(), "wb");
  return file_ != nullptr;
}

// May be called repeatedly: with no file open it repeats the last result. fclose counts too,
// because buffered output may fail only when it is flushed.
bool EventLogFile::Close() {
  if (file_ == nullptr) return !failed_;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void EventLogFile::WriteLine(const std::string& line) {
  if (file_ == nullptr) return;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fputc('\n', file_) == EOF) {
    failed_ = true;
  }
}

namespace {

// Code 0 (the glyph in front of the owner notice) would put a NUL byte into
// a text file; the log shows it as the visible symbol for NUL.
std::string LogText(std::string_view cp850) {
  std::string utf8;
  size_t from = 0;
  // Runs one step past the end so that the text after the last NUL is converted as well.
  for (size_t i = 0; i <= cp850.size(); ++i) {
    if (i == cp850.size() || cp850[i] == '\0') {
      utf8 += cp850::ToUtf8(cp850.substr(from, i - from));
      if (i < cp850.size()) utf8 += "\u2400";
      from = i + 1;
    }
  }
  return utf8;
}

}  // namespace

void EventLogFile::Text(int x, int y, Colour colour, std::string_view cp850) {
  WriteLine("text\t" + FormatLogCoordinate(x) + "\t" + FormatLogCoordinate(y) + "\t" +
            FormatLogColour(colour) + "\t" + LogText(cp850));
}

void EventLogFile::Beep() { WriteLine("beep"); }

void EventLogFile::Screen(std::string_view name) { WriteLine("screen\t" + std::string(name)); }

void EventLogFile::File(std::string_view what, std::string_view name) {
  WriteLine("file\t" + std::string(what) + "\t" + cp850::ToUtf8(name));
}

}  // namespace skv
