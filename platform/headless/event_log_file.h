// The headless runner's --log file: one line per event, fields separated by
// a tab, the first field the kind of event:
//   text <x> <y> <#rrggbb> <text in UTF-8>
//   beep
//   screen <name>
//   file <written|deleted> <file name>
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace skv {

// A coordinate as the log writes it: an integer when whole, otherwise with
// up to two decimals ("12", "12.5", "12.33").
std::string FormatLogCoordinate(double value);
// "#rrggbb" of a colour stored as red + 256 green + 65536 blue.
std::string FormatLogColour(Colour colour);

class EventLogFile : public EventLog {
 public:
  EventLogFile() = default;
  ~EventLogFile() override;
  EventLogFile(const EventLogFile&) = delete;
  EventLogFile& operator=(const EventLogFile&) = delete;

  // Creates (or truncates) the file; false when it cannot be written.
  bool Open(const std::filesystem::path& file);
  // Flushes and closes; false when a write failed along the way.
  bool Close();

  void Text(int x, int y, Colour colour, std::string_view cp850) override;
  void Beep() override;
  void Screen(std::string_view name) override;
  void File(std::string_view what, std::string_view name) override;

 private:
  void WriteLine(const std::string& line);

  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace skv
