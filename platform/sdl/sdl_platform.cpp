// The SDL2 backend: one window, the surface shown through one streaming
// texture, key events turned into the program's key texts, and a short tone
// for the beep, or, where no sound can be played, a flash of the window.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "data/cp850.h"
#include "platform/console_output.h"
#include "platform/fs/file_system.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace skv {
namespace {

// SDL's keys and the program's key texts (platform/key_codes.h).
struct KeyText {
  SDL_Keycode keycode;
  const std::string* text;
};
// clang-format off
const std::array<KeyText, 22> kExtendedKeys = {{
    {SDLK_F1, &keys::kF1},         {SDLK_F2, &keys::kF2},       {SDLK_F3, &keys::kF3},
    {SDLK_F4, &keys::kF4},         {SDLK_F5, &keys::kF5},       {SDLK_F6, &keys::kF6},
    {SDLK_F7, &keys::kF7},         {SDLK_F8, &keys::kF8},       {SDLK_F9, &keys::kF9},
    {SDLK_F10, &keys::kF10},       {SDLK_F11, &keys::kF11},     {SDLK_F12, &keys::kF12},
    {SDLK_HOME, &keys::kHome},     {SDLK_UP, &keys::kUp},       {SDLK_PAGEUP, &keys::kPgUp},
    {SDLK_LEFT, &keys::kLeft},     {SDLK_RIGHT, &keys::kRight}, {SDLK_END, &keys::kEnd},
    {SDLK_DOWN, &keys::kDown},     {SDLK_PAGEDOWN, &keys::kPgDn},
    {SDLK_INSERT, &keys::kIns},    {SDLK_DELETE, &keys::kDel},
}};

// With Num Lock off the keypad is a second set of cursor keys, as it is on
// the console the program was made for; with Num Lock on its digits come as
// text.
const std::array<KeyText, 10> kKeypadKeys = {{
    {SDLK_KP_7, &keys::kHome},     {SDLK_KP_8, &keys::kUp},     {SDLK_KP_9, &keys::kPgUp},
    {SDLK_KP_4, &keys::kLeft},     {SDLK_KP_6, &keys::kRight},  {SDLK_KP_1, &keys::kEnd},
    {SDLK_KP_2, &keys::kDown},     {SDLK_KP_3, &keys::kPgDn},   {SDLK_KP_0, &keys::kIns},
    {SDLK_KP_PERIOD, &keys::kDel},
}};
// clang-format on

// Control keys that give one character. Printable keys are not listed: their
// characters come from text input, which already applies Shift, AltGr and
// dead keys.
const std::array<KeyText, 6> kControlKeys = {{
    {SDLK_RETURN, &keys::kEnter},
    {SDLK_RETURN2, &keys::kEnter},
    {SDLK_KP_ENTER, &keys::kEnter},
    {SDLK_ESCAPE, &keys::kEsc},
    {SDLK_BACKSPACE, &keys::kBackspace},
    {SDLK_TAB, &keys::kTab},
}};

constexpr int kBeepRate_hz = 22050;
constexpr int kBeepTone_hz = 800;
constexpr int kBeepLength_ms = 100;
// The visual bell: the window shown inverted for this long.
constexpr Uint64 kFlashLength_ms = 120;
// A print reports its percentage about a hundred times in a page of a few
// dozen milliseconds; showing the window at each report made the page
// twenty times as long (every present copies and shows the whole window).
// It is shown at most this often, which the eye still reads as counting,
// and whatever the print drew last is shown by the key wait that follows.
constexpr Uint64 kProgressInterval_ms = 40;

// Sound drivers that play nothing anybody hears.
constexpr std::array<std::string_view, 2> kSilentAudioDrivers = {"dummy", "disk"};

// Video drivers that open no window anybody can see.
constexpr std::array<std::string_view, 3> kHeadlessVideoDrivers = {"offscreen", "dummy", "evdev"};

bool ShowsNoWindow(const char* driver) {
  if (driver == nullptr) return true;
  for (std::string_view headless : kHeadlessVideoDrivers) {
    if (SDL_strcasecmp(driver, std::string(headless).c_str()) == 0) return true;
  }
  return false;
}

// The one plain line about a missing display. What the user can change is
// named (the variable not set, the display that cannot be reached, the
// driver he forced); SDL's own words and its fall-back drivers are not.
std::string NoDisplayLine() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  std::string why;
  if (forced != nullptr && *forced != '\0' && ShowsNoWindow(forced)) {
    why = std::string("SDL_VIDEODRIVER=") + forced +
          " shows no window: unset it where DISPLAY or WAYLAND_DISPLAY is set";
  } else if (display != nullptr && *display != '\0') {
    why = std::string("DISPLAY=") + display + " cannot be opened";
  } else if (wayland != nullptr && *wayland != '\0') {
    why = std::string("WAYLAND_DISPLAY=") + wayland + " cannot be opened";
  } else {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set: start Skivora in the desktop";
  }
  return "Skivora: no display: a graphical session is needed to open the window (" + why + ")";
}

// Starts SDL's video system with the libraries' own complaints kept off the
// terminal (Wayland's "XDG_RUNTIME_DIR is invalid" when it is not there).
// False when it gives no window anybody can see.
bool StartVideo(bool acceptHeadlessVideo) {
  int started = 0;
  {
    const files::QuietStandardError quiet;
    started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (started != 0) return false;
  if (!acceptHeadlessVideo && ShowsNoWindow(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(SdlOptions options) : options_(options) {}

  ~SdlPlatform() override {
    CloseWindow();
    {
      const files::QuietStandardError quiet;  // the sound system's farewell complaints
      if (audio_ != 0) SDL_CloseAudioDevice(audio_);
      if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool OpenWindow(int width_px, int height_px, int x, int y, std::string_view title) override {
    CloseWindow();
    if (!videoStarted_) {
      if (!StartVideo(options_.acceptHeadlessVideo)) {
        std::fprintf(stderr, "%s\n", NoDisplayLine().c_str());
        return false;
      }
      videoStarted_ = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const std::string utf8Title = cp850::ToUtf8(title);
    window_ = SDL_CreateWindow(utf8Title.c_str(), x, y, width_px, height_px, SDL_WINDOW_SHOWN);
    if (!window_) return Fail("the window could not be created");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return Fail("the window cannot be drawn in");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width_px, height_px);
    if (!texture_) return Fail("the window's picture could not be made");
    surface_.Resize(width_px, height_px);
    exposed_ = true;  // a new window is shown at the first key read
    SDL_StartTextInput();
    return true;
  }

  void CloseWindow() override {
    if (flashTexture_) SDL_DestroyTexture(flashTexture_);
    flashTexture_ = nullptr;
    flashing_ = false;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  bool HasWindow() const override { return window_ != nullptr; }

  std::string ReadKey() override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event);
    PresentIfChanged();
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  bool KeyWaiting() override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event);
    return !keys_.empty() || quit_;
  }

  void WaitForInput(int timeout_ms) override {
    PresentIfChanged();
    if (!keys_.empty() || quit_) return;
    // A flash ends on time even when no key comes.
    if (flashing_) {
      const Uint64 now = SDL_GetTicks64();
      const Uint64 left = flashUntil_ > now ? flashUntil_ - now : 0;
      timeout_ms = static_cast<int>(
          std::min<Uint64>(static_cast<Uint64>(std::max(timeout_ms, 0)), left + 1));
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(timeout_ms, 0))) Take(event);
    PresentIfChanged();
  }

  bool QuitRequested() const override { return quit_; }

  // Events are taken as ReadKey takes them, so the close button is seen and
  // the keys pressed meanwhile wait in the queue for the next ReadKey.
  void ShowProgress() override {
    const Uint64 now = SDL_GetTicks64();
    if (progressShown_ != 0 && now - progressShown_ < kProgressInterval_ms) return;
    progressShown_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event);
    PresentIfChanged();
  }

  // Where no sound can be played the window flashes instead, so that a key
  // the screen refuses is still seen to be refused.
  void Beep() override {
    if (!OpenAudio() || !audible_) {
      Flash();
      return;
    }
    // Beeps pressed in quick succession need not pile up into a long tone.
    if (SDL_GetQueuedAudioSize(audio_) > tone_.size() * sizeof(int16_t)) return;
    SDL_QueueAudio(audio_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(int16_t)));
    SDL_PauseAudioDevice(audio_, 0);
  }

  void ConsoleLine(std::string_view cp850) override { WriteConsoleLine(cp850); }

 private:
  bool Fail(const char* what) {
    std::fprintf(stderr, "Skivora: %s: %s\n", what, SDL_GetError());
    CloseWindow();
    return false;
  }

  // The visual bell: the window image inverted, shown from a texture of its
  // own. The surface (what screenshots and the golden images are made of)
  // is not touched.
  void Flash() {
    if (!texture_) return;
    const Image& image = surface_.GetImage();
    if (image.pixels.empty()) return;
    if (!flashTexture_) {
      flashTexture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                            image.width_px, image.height_px);
      if (!flashTexture_) return;
    }
    flashPixels_.resize(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), flashPixels_.begin(),
                   [](uint32_t pixel) { return pixel ^ 0x00FFFFFFu; });
    SDL_UpdateTexture(flashTexture_, nullptr, flashPixels_.data(),
                      image.width_px * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, flashTexture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    flashing_ = true;
    flashUntil_ = SDL_GetTicks64() + kFlashLength_ms;
  }

  void PresentIfChanged() {
    if (!texture_) return;
    if (flashing_) {
      if (SDL_GetTicks64() < flashUntil_) return;  // the flash stays its time
      flashing_ = false;
      exposed_ = true;  // the window image comes back
    }
    if (surface_.Changes() == presentedChanges_ && !exposed_) return;
    const Image& image = surface_.GetImage();
    SDL_UpdateTexture(texture_, nullptr, image.pixels.data(),
                      image.width_px * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    presentedChanges_ = surface_.Changes();
    exposed_ = false;
  }

  void Take(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
        break;
      case SDL_KEYDOWN:
        TakeKey(event.key.keysym);
        break;
      case SDL_TEXTINPUT:
        TakeText(event.text.text);
        break;
      default:
        break;
    }
  }

  void TakeKey(const SDL_Keysym& key) {
    if (const std::string* text = KeyTextOf(kExtendedKeys, key.sym)) {
      keys_.push_back(*text);
    } else if ((key.mod & KMOD_NUM) == 0 && (text = KeyTextOf(kKeypadKeys, key.sym))) {
      keys_.push_back(*text);
    } else if ((text = KeyTextOf(kControlKeys, key.sym))) {
      keys_.push_back(*text);
    }
  }

  template <size_t N>
  static const std::string* KeyTextOf(const std::array<KeyText, N>& table, SDL_Keycode keycode) {
    for (const KeyText& k : table) {
      if (k.keycode == keycode) return k.text;
    }
    return nullptr;
  }

  void TakeText(const char* utf8) {
    // Each character is one key; characters outside code page 850 have no
    // key text and are dropped rather than turned into '?'.
    const std::string_view all(utf8);
    for (size_t i = 0; i < all.size();) {
      const auto lead = static_cast<uint8_t>(all[i]);
      const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      bool lossless = true;
      const std::string code = cp850::FromUtf8(all.substr(i, length), &lossless);
      i += length;
      if (lossless && code.size() == 1) Push(code[0]);
    }
  }

  void Push(char c) {
    const auto code = static_cast<uint8_t>(c);
    if (code < 32 || code == 127) return;
    keys_.push_back(std::string(1, c));
  }

  // Without a sound device the sound libraries print their complaints on
  // the terminal (ALSA's "cannot find card" lines); they are kept off it,
  // and the program goes on without sound.
  bool OpenAudio() {
    if (audio_ != 0) return true;
    if (audioFailed_) return false;
    const files::QuietStandardError quiet;
    if (!audioStarted_) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        audioFailed_ = true;
        return false;
      }
      audioStarted_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kBeepRate_hz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audio_ == 0) {
      audioFailed_ = true;
      return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    audible_ = driver != nullptr;
    for (std::string_view silent : kSilentAudioDrivers) {
      if (driver != nullptr && SDL_strcasecmp(driver, std::string(silent).c_str()) == 0)
        audible_ = false;
    }
    // A square wave with its edges softened at the start and end, so the
    // tone does not click.
    const int samples = kBeepRate_hz * kBeepLength_ms / 1000;
    const int half_period = kBeepRate_hz / (2 * kBeepTone_hz);
    const int fade = samples / 20;
    tone_.resize(samples);
    for (int i = 0; i < samples; ++i) {
      const int level = ((i / half_period) % 2 == 0) ? 6000 : -6000;
      const int distance = std::min(i, samples - 1 - i);
      tone_[i] = static_cast<int16_t>(distance < fade ? level * distance / fade : level);
    }
    return true;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* flashTexture_ = nullptr;
  std::vector<uint32_t> flashPixels_;
  Uint64 flashUntil_ = 0;
  bool flashing_ = false;
  bool audible_ = false;
  SDL_AudioDeviceID audio_ = 0;
  std::vector<int16_t> tone_;
  std::deque<std::string> keys_;
  uint64_t presentedChanges_ = 0;
  Uint64 progressShown_ = 0;  // when ShowProgress last showed the window
  bool exposed_ = false;
  bool quit_ = false;
  bool videoStarted_ = false;
  bool audioStarted_ = false;
  bool audioFailed_ = false;
  SdlOptions options_;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(SdlOptions options) {
  return std::make_unique<SdlPlatform>(options);
}

std::string NoDisplayMessage() {
  if (!StartVideo(false)) return NoDisplayLine();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return "";
}

}  // namespace skv
