#include "tests/headless_session.h"

#include <utility>

#include "screen/primitives.h"
#include "session/screen_setup.h"
#include "shell/program.h"

namespace skv::test {

HeadlessSession::HeadlessSession(int scale) {
  s.screen.platform = &platform;
  platform.SetEventLog(&log);
  SetIdentity(s);
  // The program's routes, as the dispatcher sets them before the first
  // screen: the steps of a screen ask them whether a screen exists.
  s.shell.routes = ProgramRoutes();
  FillColourTable(s.screen);
  s.screen.scaleFactor = static_cast<int16_t>(scale);
  CreateProgramWindow(s);
  s.statusCode = 0;
}

bool HeadlessSession::UseData(const std::filesystem::path& dataFile) {
  if (dataFile.empty() || !OpenDataFile(s, dataFile)) return false;
  ClearGlyphCache(s.screen);
  RenewFonts(s);
  s.statusCode = 0;
  return true;
}

void HeadlessSession::UseImage(std::vector<uint8_t> image) {
  s.data.file.OpenImage(std::move(image));
  ClearGlyphCache(s.screen);
  RenewFonts(s);
  s.statusCode = 0;
}

void HeadlessSession::Rescale(int scale) {
  s.screen.scaleFactor = static_cast<int16_t>(scale);
  CreateProgramWindow(s);
  if (s.data.file.IsOpen()) RenewFonts(s);
  s.statusCode = 0;
}

}  // namespace skv::test
