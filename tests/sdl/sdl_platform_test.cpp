// The SDL backend driven through SDL's dummy video and audio drivers: events
// are pushed into SDL's queue as the window system would deliver them.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace skv {
namespace {

// Sets an environment variable for the life of a test and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class SdlPlatformTest : public ::testing::Test {
 protected:
  ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
  ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
  std::unique_ptr<Platform> platform_ = CreateSdlPlatform({.acceptHeadlessVideo = true});
};

// The one window SDL knows of.
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

void PushKey(SDL_Keycode keycode, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

std::vector<std::string> DrainKeys(Platform& platform) {
  std::vector<std::string> keys;
  for (std::string key = platform.ReadKey(); !key.empty(); key = platform.ReadKey())
    keys.push_back(key);
  return keys;
}

// The colour of a pixel of what the window shows.
uint32_t ShownPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (!shown) return 0xDEADBEEF;
  const auto* row = static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch;
  Uint32 raw = 0;
  std::memcpy(&raw, row + x * shown->format->BytesPerPixel, shown->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(raw, shown->format, &r, &g, &b);
  return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

TEST_F(SdlPlatformTest, OpensEachWindowSizeAndShowsTheSurface) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{640, 480}, Size{960, 720}, Size{1280, 960}}) {
    ASSERT_TRUE(platform_->OpenWindow(size.width, size.height, 5, 5, "Skivora 7.01 \x91"));
    ASSERT_TRUE(platform_->HasWindow());
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, size.width);
    EXPECT_EQ(h, size.height);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Skivora 7.01 æ");
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
    EXPECT_EQ(platform_->GetSurface().Width(), size.width);
    EXPECT_EQ(platform_->GetSurface().Height(), size.height);

    Surface& surface = platform_->GetSurface();
    surface.Clear(MakeColour(255, 255, 255));
    surface.FillRect(10, 20, 30, 40, MakeColour(226, 38, 43));
    surface.SetPixel(size.width - 1, size.height - 1, MakeColour(0, 165, 38));
    EXPECT_EQ(platform_->ReadKey(), "");
    EXPECT_EQ(ShownPixel(window, 10, 20), 0xE2262Bu);
    EXPECT_EQ(ShownPixel(window, 31, 20), 0xFFFFFFu);
    EXPECT_EQ(ShownPixel(window, size.width - 1, size.height - 1), 0x00A526u);
    platform_->CloseWindow();
    EXPECT_FALSE(platform_->HasWindow());
    EXPECT_EQ(TheWindow(), nullptr);
  }
}

TEST_F(SdlPlatformTest, ShowsAgainOnlyAfterChangesOrExposure) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  platform_->GetSurface().Clear(MakeColour(255, 255, 255));
  platform_->ReadKey();
  ASSERT_EQ(ShownPixel(window, 100, 100), 0xFFFFFFu);

  // Something else paints over the window; with nothing new drawn the
  // backend leaves it until the window system reports the damage.
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  ASSERT_NE(shown, nullptr);
  SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
  platform_->ReadKey();
  EXPECT_EQ(ShownPixel(window, 100, 100), 0u);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window);
  ASSERT_EQ(SDL_PushEvent(&exposed), 1);
  platform_->ReadKey();
  EXPECT_EQ(ShownPixel(window, 100, 100), 0xFFFFFFu);

  SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
  platform_->GetSurface().SetPixel(1, 1, MakeColour(1, 1, 1));
  platform_->WaitForInput(0);
  EXPECT_EQ(ShownPixel(window, 100, 100), 0xFFFFFFu);
  EXPECT_EQ(ShownPixel(window, 1, 1), 0x010101u);
}

TEST_F(SdlPlatformTest, KeysBecomeKeyTextsExactlyOnce) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  DrainKeys(*platform_);  // whatever the window's opening queued

  PushKey(SDLK_F1);
  PushKey(SDLK_UP);
  PushKey(SDLK_DELETE);
  PushKey(SDLK_RETURN);
  PushKey(SDLK_ESCAPE);
  // A printable key comes as a key event and as text; only the text counts.
  PushKey(SDLK_o, KMOD_NONE);
  PushText("ø");
  PushKey(SDLK_a, KMOD_LSHIFT);
  PushText("A");
  const std::vector<std::string> expected = {std::string{'\0', 59},
                                             std::string{'\0', 72},
                                             std::string{'\0', 83},
                                             "\r",
                                             "\x1b",
                                             "\x9b",
                                             "A"};
  EXPECT_EQ(DrainKeys(*platform_), expected);
  EXPECT_FALSE(platform_->QuitRequested());
}

// A step between two keys asks whether one is waiting; asking takes none.
TEST_F(SdlPlatformTest, AWaitingKeyIsSeenAndStaysWaiting) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  DrainKeys(*platform_);
  EXPECT_FALSE(platform_->KeyWaiting());
  PushKey(SDLK_DOWN);
  EXPECT_TRUE(platform_->KeyWaiting());
  EXPECT_TRUE(platform_->KeyWaiting());
  EXPECT_EQ(DrainKeys(*platform_), std::vector<std::string>{std::string({'\0', 80})});
  EXPECT_FALSE(platform_->KeyWaiting());
}

TEST_F(SdlPlatformTest, EveryExtendedAndControlKeyHasItsText) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  DrainKeys(*platform_);
  struct Case {
    SDL_Keycode keycode;
    Uint16 mod;
    std::string text;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {SDLK_F1, 0, {'\0', 59}},       {SDLK_F2, 0, {'\0', 60}},
      {SDLK_F3, 0, {'\0', 61}},       {SDLK_F4, 0, {'\0', 62}},
      {SDLK_F5, 0, {'\0', 63}},       {SDLK_F6, 0, {'\0', 64}},
      {SDLK_F7, 0, {'\0', 65}},       {SDLK_F8, 0, {'\0', 66}},
      {SDLK_F9, 0, {'\0', 67}},       {SDLK_F10, 0, {'\0', 68}},
      {SDLK_F11, 0, {'\0', '\x85'}},  {SDLK_F12, 0, {'\0', '\x86'}},
      {SDLK_HOME, 0, {'\0', 71}},     {SDLK_UP, 0, {'\0', 72}},
      {SDLK_PAGEUP, 0, {'\0', 73}},   {SDLK_LEFT, 0, {'\0', 75}},
      {SDLK_RIGHT, 0, {'\0', 77}},    {SDLK_END, 0, {'\0', 79}},
      {SDLK_DOWN, 0, {'\0', 80}},     {SDLK_PAGEDOWN, 0, {'\0', 81}},
      {SDLK_INSERT, 0, {'\0', 82}},   {SDLK_DELETE, 0, {'\0', 83}},
      {SDLK_RETURN, 0, "\r"},         {SDLK_KP_ENTER, 0, "\r"},
      {SDLK_ESCAPE, 0, "\x1b"},       {SDLK_BACKSPACE, 0, "\b"},
      {SDLK_TAB, 0, "\t"},            {SDLK_KP_8, 0, {'\0', 72}},  // keypad without Num Lock
      {SDLK_KP_3, 0, {'\0', 81}},     {SDLK_KP_PERIOD, 0, {'\0', 83}},
      {SDLK_F2, KMOD_LSHIFT, {'\0', 60}},
  };
  // clang-format on
  for (const Case& c : cases) {
    PushKey(c.keycode, c.mod);
    EXPECT_EQ(DrainKeys(*platform_), std::vector<std::string>{c.text}) << SDL_GetKeyName(c.keycode);
  }
  // With Num Lock on the keypad types digits, which arrive as text.
  PushKey(SDLK_KP_8, KMOD_NUM);
  PushText("8");
  EXPECT_EQ(DrainKeys(*platform_), std::vector<std::string>{"8"});
  // Keys with no text of their own give nothing.
  PushKey(SDLK_LSHIFT, KMOD_LSHIFT);
  PushKey(SDLK_CAPSLOCK);
  PushKey(SDLK_x, KMOD_LCTRL);
  EXPECT_TRUE(DrainKeys(*platform_).empty());
}

TEST_F(SdlPlatformTest, TypedTextBecomesCodePage850) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  DrainKeys(*platform_);
  struct Case {
    const char* utf8;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"æ", {"\x91"}},       {"ø", {"\x9b"}}, {"å", {"\x86"}}, {"Æ", {"\x92"}},     {"Ø", {"\x9d"}},
      {"Å", {"\x8f"}},       {"é", {"\x82"}}, {"ü", {"\x81"}}, {"§", {"\xF5"}},     {"½", {"\xAB"}},
      {"Åb", {"\x8f", "b"}}, {"€", {}},       {"日", {}},      {"a€b", {"a", "b"}},
  };
  for (const Case& c : cases) {
    PushText(c.utf8);
    EXPECT_EQ(DrainKeys(*platform_), c.keys) << c.utf8;
  }
}

TEST_F(SdlPlatformTest, WaitingTakesTheNextEvent) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  DrainKeys(*platform_);
  platform_->WaitForInput(0);  // nothing waiting: returns
  PushKey(SDLK_F7);
  platform_->WaitForInput(1000);
  EXPECT_EQ(platform_->ReadKey(), (std::string{'\0', 65}));
  EXPECT_EQ(platform_->ReadKey(), "");
}

TEST_F(SdlPlatformTest, QuitEventEndsTheProgram) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  EXPECT_FALSE(platform_->QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  platform_->ReadKey();
  EXPECT_TRUE(platform_->QuitRequested());
  platform_->WaitForInput(100000);  // returns at once once quit is asked for
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsTheProgram) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(TheWindow());
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  platform_->ReadKey();
  EXPECT_TRUE(platform_->QuitRequested());
}

TEST_F(SdlPlatformTest, BeepsWithOrWithoutSound) {
  ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
  platform_->Beep();
  platform_->Beep();
  platform_.reset();

  ScopedEnv noAudio("SDL_AUDIODRIVER", "no-such-audio-driver");
  std::unique_ptr<Platform> silent = CreateSdlPlatform({.acceptHeadlessVideo = true});
  ASSERT_TRUE(silent->OpenWindow(640, 480, 5, 5, "Skivora"));
  silent->Beep();
  silent->Beep();
  EXPECT_TRUE(silent->HasWindow());
}

// Without sound (the dummy driver plays nothing, and a missing device is
// the same) the beep flashes the window: shown inverted for a moment, then
// as it was. The surface, which screenshots are made of, is not touched.
TEST_F(SdlPlatformTest, WithoutSoundTheBeepFlashesTheWindow) {
  for (const char* audio : {"dummy", "no-such-audio-driver"}) {
    SCOPED_TRACE(audio);
    platform_.reset();
    ScopedEnv driver("SDL_AUDIODRIVER", audio);
    platform_ = CreateSdlPlatform({.acceptHeadlessVideo = true});
    ASSERT_TRUE(platform_->OpenWindow(640, 480, 5, 5, "Skivora"));
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    Surface& surface = platform_->GetSurface();
    surface.Clear(MakeColour(255, 255, 255));
    surface.FillRect(10, 10, 20, 20, MakeColour(226, 38, 43));
    platform_->ReadKey();
    ASSERT_EQ(ShownPixel(window, 100, 100), 0xFFFFFFu);
    const Image before = surface.GetImage();
    const uint64_t changes = surface.Changes();

    platform_->Beep();
    EXPECT_EQ(ShownPixel(window, 100, 100), 0x000000u) << "the flash shows the image inverted";
    EXPECT_EQ(ShownPixel(window, 15, 15), 0x1DD9D4u);
    platform_->ReadKey();  // a key read at once does not cut the flash short
    EXPECT_EQ(ShownPixel(window, 100, 100), 0x000000u);
    EXPECT_EQ(surface.Changes(), changes);
    EXPECT_EQ(surface.GetImage().pixels, before.pixels);

    // Waiting for a key ends the flash on time, with no key pressed.
    const Uint64 started = SDL_GetTicks64();
    while (ShownPixel(window, 100, 100) != 0xFFFFFFu && SDL_GetTicks64() - started < 2000)
      platform_->WaitForInput(50);
    EXPECT_EQ(ShownPixel(window, 100, 100), 0xFFFFFFu);
    EXPECT_EQ(ShownPixel(window, 15, 15), 0xE2262Bu);
    EXPECT_EQ(platform_->ReadKey(), "");
  }
}

TEST(SdlPlatformNoDisplay, OpenWindowFailsWithoutCrashing) {
  ScopedEnv video("SDL_VIDEODRIVER", "no-such-video-driver");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  std::unique_ptr<Platform> platform = CreateSdlPlatform();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(platform->OpenWindow(640, 480, 5, 5, "Skivora"));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("Skivora"), std::string::npos);
  EXPECT_FALSE(platform->HasWindow());
  EXPECT_EQ(platform->ReadKey(), "");
  platform->WaitForInput(0);
  platform->Beep();
  platform->CloseWindow();
}

// Without a display SDL falls back to video drivers that show nothing; the
// program must not open its window there and then wait for keys that nobody
// can type. One line says what failed and what to do.
TEST(SdlPlatformNoDisplay, DriversThatShowNothingAreRefusedInOneLine) {
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    ScopedEnv video("SDL_VIDEODRIVER", driver);
    std::unique_ptr<Platform> platform = CreateSdlPlatform();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform->OpenWindow(640, 480, 5, 5, "Skivora"));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_TRUE(message.starts_with("Skivora: no display")) << message;
    EXPECT_NE(message.find("DISPLAY"), std::string::npos) << message;
    EXPECT_FALSE(platform->HasWindow());
    EXPECT_EQ(platform->ReadKey(), "");
  }
  // The platform of the tests above takes the dummy driver
  // (acceptHeadlessVideo); an offscreen window is not opened here, since the
  // graphics libraries it loads and unloads leave allocations the leak
  // checker can no longer place.
}

// A sound device that is not there: the beep is silent, and the sound
// library's complaints (ALSA's "cannot find card" lines) stay off the
// terminal.
TEST(SdlPlatformSound, AMissingSoundDeviceStaysOffTheTerminal) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "alsa");
  ScopedEnv device("AUDIODEV", "hw:77");  // a card no machine has
  std::unique_ptr<Platform> platform = CreateSdlPlatform({.acceptHeadlessVideo = true});
  ASSERT_TRUE(platform->OpenWindow(640, 480, 5, 5, "Skivora"));
  testing::internal::CaptureStderr();
  platform->Beep();
  platform->Beep();
  platform.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace skv
