/*
 * Prepares what tests need from the outside world: scratch directories, compiled data files,
 * screenshots compared with stored images, and conditions that make writes fail. Scratch
 * directories underlie both data fixtures and whole-program runs, since each builds its inputs in
 * one and lets the destructor remove it. A screen check runs the program headless in such a
 * directory, captures the shot named "golden" through a callback, then compares it pixel by pixel.
 * The file-size limit, the current directory and mounts are process-wide state, so the code that
 * changes them also puts them back.
 */
#include "tests/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <png.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "platform/png_writer.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "tools/sample/sample_data.h"

namespace skv::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "skivora-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards. On failure path_
  // stays empty, which the destructor takes as nothing to remove.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// A moved-from path has an unspecified value, so it is cleared explicitly; otherwise both objects
// could remove the same directory.
TempDir::TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  if (this != &other) {
    std::error_code ignored;
    // The directory held so far is removed before its path is overwritten, as nothing would
    // remember it afterwards.
    if (!path_.empty()) fs::remove_all(path_, ignored);
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void TempDir::Write(std::string_view relative, std::string_view content) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

const fs::path& BundledDataFile() {
  // Made only when the build has no data file, and kept for the whole run.
  static TempDir* compiled = nullptr;
  // The lambda runs on the first call only, and its result is kept even when it is the empty path,
  // so a failed compile is not tried again.
  static const fs::path file = [] {
    const fs::path built = fs::path(SKV_BINARY_DIR) / "run" / "SKV701.dat";
    if (fs::exists(built)) return built;
    compiled = new TempDir();
    std::string message;
    if (!sample::WriteSampleSources(compiled->Path() / "src", message)) return fs::path();
    const fs::path out = compiled->Path() / "SKV701.dat";
    if (!compiler::BuildDataFile(compiled->Path() / "src", out).ok) return fs::path();
    return out;
  }();
  return file;
}

DataFixture BuildFixture(const std::map<std::string, std::string>& files,
                         std::string_view manifest) {
  DataFixture fixture;
  fixture.sourceDir = fixture.dir / "src";
  fixture.dataFile = fixture.dir / "SKV701.dat";
  // The manifest is written after the sources, so an entry named "manifest.txt" in files is
  // replaced by the manifest argument. The stored paths stay valid when the fixture is moved,
  // because a move hands over the directory's name and leaves the directory where it is.
  for (const auto& [relative, content] : files) fixture.dir.Write("src/" + relative, content);
  fixture.dir.Write("src/manifest.txt", manifest);
  fixture.result = compiler::BuildDataFile(fixture.sourceDir, fixture.dataFile);
  return fixture;
}

bool OpenDataFile(SessionState& s, const fs::path& dataFile) {
  return s.data.file.Open(dataFile).ok();
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators deliver raw bytes without skipping whitespace. A file that cannot be
  // opened gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

namespace {

bool ReadPngImage(const fs::path& file, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) return false;
  // Set between the two read calls, this makes libpng convert whatever the file stores to three
  // bytes per pixel, and PNG_IMAGE_SIZE depends on it.
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  image.width_px = static_cast<int>(png.width);
  image.height_px = static_cast<int>(png.height);
  image.pixels.resize(rgb.size() / 3);
  // Packs red, green and blue into one word with a zero top byte: bytes 12, 34, 56 (hex) become
  // 0x123456.
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
  return true;
}

}  // namespace

GoldenComparison CompareWithGolden(const Image& shot, const std::string& goldenFile) {
  GoldenComparison result;
  const fs::path golden = fs::path(SKV_SOURCE_DIR) / "tests" / "files" / "golden" / goldenFile;
  const char* update = std::getenv("SKV_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites. The comparison still follows, so the new file is read back
  // and checked as well.
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    if (!WritePng(golden, shot)) {
      result.message = "cannot write " + golden.string();
      return result;
    }
    std::fprintf(stderr, "rewrote %s\n", golden.c_str());
  }
  Image expected;
  if (!ReadPngImage(golden, expected)) {
    result.message = golden.string() + " is missing or unreadable; SKV_UPDATE_GOLDEN=1 writes it";
    return result;
  }
  // Sizes must agree first, because the loop below uses one index for both pixel arrays.
  if (shot.width_px != expected.width_px || shot.height_px != expected.height_px) {
    result.message = "the image is " + std::to_string(shot.width_px) + " x " +
                     std::to_string(shot.height_px) + ", the golden one " +
                     std::to_string(expected.width_px) + " x " + std::to_string(expected.height_px);
    return result;
  }
  // The box starts inside out, so the first differing pixel sets all four edges. Differences at
  // (3,5) and (7,2) give count 2 and the box (3,2)-(7,5), edges included.
  int count = 0, left = shot.width_px, top = shot.height_px, right = -1, bottom = -1;
  for (int y = 0; y < shot.height_px; ++y) {
    for (int x = 0; x < shot.width_px; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(shot.width_px) + x;
      // The top byte of a drawn pixel is masked off because the image read from the file has zero
      // there.
      if ((shot.pixels[i] & 0xFFFFFFu) == expected.pixels[i]) continue;
      ++count;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (count == 0) {
    result.same = true;
    return result;
  }
  const fs::path actual = fs::temp_directory_path() / ("skivora-actual-" + goldenFile);
  WritePng(actual, shot);
  result.message = std::to_string(count) + " pixels differ within (" + std::to_string(left) + "," +
                   std::to_string(top) + ")-(" + std::to_string(right) + "," +
                   std::to_string(bottom) + "); the image drawn is " + actual.string();
  return result;
}

bool ShotOfProgramRun(const std::string& settingsLine, const std::string& keys, Image& shot,
                      std::string& message) {
  if (BundledDataFile().empty()) {
    message = "no demonstration data file";
    return false;
  }
  TempDir work;
  // The run gets its own copy, so the bundled file shared by other tests is not touched.
  fs::copy_file(BundledDataFile(), work / "SKV701.dat");
  work.Write("SKV701.CFG", settingsLine + "\r\n");
  HeadlessPlatform platform;
  // Clearing the caller's image makes a zero width mean later that no shot arrived. If the script
  // takes several shots named "golden", the last one stays.
  shot = Image{};
  platform.SetShotHandler([&](const std::string& name, const Image& image) {
    if (name == "golden") shot = image;
  });
  const KeyScript script = ParseKeyScript(keys);
  if (!script.ok) {
    message = script.message;
    return false;
  }
  platform.SetScript(script.steps);
  auto s = std::make_unique<SessionState>();
  const fs::path previous = fs::current_path();
  fs::current_path(work.Path());
  const int result = RunProgram(platform, *s);
  // The old directory is entered again before work goes out of scope and removes the one the
  // program ran in.
  fs::current_path(previous);
  if (result != 0 || shot.width_px == 0) {
    message = "the program ended with " + std::to_string(result) + " and took no shot";
    return false;
  }
  return true;
}

// GoogleTest finds this by argument-dependent lookup and names a parameterized case by its image
// file.
void PrintTo(const ScreenGoldenCase& c, std::ostream* os) { *os << c.file; }

void ExpectScreenMatchesGolden(const ScreenGoldenCase& c) {
  Image shot;
  std::string message;
  // A failed assertion returns from this function, so an image that was never drawn is not
  // compared.
  ASSERT_TRUE(
      ShotOfProgramRun(c.settings, std::string(c.keys) + " shot:golden Esc Esc", shot, message))
      << message;
  const GoldenComparison compared = CompareWithGolden(shot, c.file);
  EXPECT_TRUE(compared.same) << compared.message;
}

void FileSizeLimit::Set(uint64_t bytes, Signal signal) {
  // A second Set without Restore does nothing, which keeps the saved values those from before the
  // first.
  if (set_) return;
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  previousCurrent_ = limit.rlim_cur;
  // Only the soft limit is lowered. The hard limit stays, so Restore can raise the soft one again
  // without privileges.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
  signalChanged_ = signal == Signal::kIgnored;
  // With SIGXFSZ ignored, a write beyond the limit fails with EFBIG and does not end the process.
  if (signalChanged_) previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  set_ = true;
}

void FileSizeLimit::Restore() {
  if (!set_) return;
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(previousCurrent_);
  setrlimit(RLIMIT_FSIZE, &limit);
  if (signalChanged_) ::signal(SIGXFSZ, previousHandler_);
  set_ = false;
}

bool SmallDisk::Mount(const fs::path& directory, size_t bytes) {
  // An earlier mount of this object is released first, since directory_ can remember only one.
  Unmount();
  // A namespace of the process's own, whose mounts nobody else sees and
  // which go with the process.
  static const bool separate = ::unshare(CLONE_NEWNS) == 0 &&
                               ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  if (!separate) return false;
  const std::string size = "size=" + std::to_string(bytes);
  if (::mount("skivora-test", directory.c_str(), "tmpfs", 0, size.c_str()) != 0) return false;
  directory_ = directory;
  // Entering the path again is needed even if it was already the current directory, which would
  // otherwise still be the one beneath the mount.
  fs::current_path(directory_);
  return true;
}

void SmallDisk::Unmount() {
  if (directory_.empty()) return;
  // Leaves the mount before detaching it, then enters the same path again, which now leads to the
  // directory beneath. The lazy detach works even while files on the disk are open.
  fs::current_path("/");
  ::umount2(directory_.c_str(), MNT_DETACH);
  fs::current_path(directory_);
  directory_.clear();
}

bool SetImmutable(const fs::path& file, bool immutable) {
  // Read-only access is enough for the flag calls, and an immutable file could not be opened for
  // writing to take its mark off. A symbolic link as the last component is refused.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Starts from the flags just read, so the file's other attributes are kept.
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace skv::test
