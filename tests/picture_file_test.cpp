/*
 * Runs one table of prepared files through the picture loader twice: once against the exact
 * picture or error text expected, and once against decoding of the same bytes read separately.
 * Each case's maker writes its file into the current directory, so it has to run before anything
 * loads. The loader's outcome is a bitmap or a thrown picture::Error, and both tests turn on which
 * of the two comes back.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "bmp_fixtures.h"
#include "picture/error.h"
#include "picture/picture_file.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using bmp_fixtures::Bytes;

// A file with these bytes at its start, then a hole up to 8 GiB.
void WriteSparse(const std::string& name, const Bytes& bytes) {
  // The bytes go in first because truncate needs an existing file, which it then lengthens with
  // zeros without touching the start. The 64-bit 8 matters: 8 << 30 overflows a 32-bit int.
  WriteFile(name, bytes);
  ASSERT_EQ(::truncate(name.c_str(), std::int64_t{8} << 30), 0);
}

struct LoadCase {
  const char* name;
  std::function<void()> make;  // run in an empty current directory
  const char* file_name;
  const char* message;  // "{dir}" stands for the current directory; null: loads
  bool needs_unprivileged = false;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const LoadCase& test, std::ostream* out) {
  *out << test.name;
}

// Every case that loads must hold this picture, since LoadsOrReports checks one fixed size and one
// fixed pixel for all of them.
const Bytes kPicture = bmp_fixtures::Rgb24().Build();

// 50000 x 40000 at 24 bits: a 6 GB picture, header and nothing else.
Bytes HugeHeader() {
  // The pixels would take 50000 * 40000 * 3 = 6,000,000,000 bytes, less than the 8 GiB of the
  // sparse file, so comparing the sizes alone would not refuse it.
  return bmp_fixtures::Rgb24().Width(50000).Height(40000).Pixels({}).Build();
}

const LoadCase kCases[] = {
    {"BareName", [] { WriteFile("oak.bmp", kPicture); }, "oak.bmp", nullptr},
    {"ExtensionInCapitals", [] { WriteFile("OAK.BMP", kPicture); }, "OAK.BMP", nullptr},
    {"InSubdirectory",
     [] {
       fs::create_directory("sub");
       WriteFile("sub/oak.bmp", kPicture);
     },
     "sub/oak.bmp", nullptr},
    {"Missing", [] {}, "oak.bmp", "Cannot open file \"{dir}/oak.bmp\". No such file or directory"},
    {"MissingInSubdirectory", [] { fs::create_directory("sub"); }, "sub/oak.bmp",
     "Cannot open file \"{dir}/sub/oak.bmp\". No such file or directory"},
    {"Unreadable",
     [] {
       // Written first, as the permissions then taken away include the right to write.
       WriteFile("oak.bmp", kPicture);
       fs::permissions("oak.bmp", fs::perms::none);
     },
     "oak.bmp", "Cannot open file \"{dir}/oak.bmp\". Permission denied", true},
    {"Directory", [] { fs::create_directory("oak.bmp"); }, "oak.bmp",
     "Cannot open file \"{dir}/oak.bmp\". Is a directory"},
    {"FifoWithoutWriter", [] { ASSERT_EQ(::mkfifo("oak.bmp", 0600), 0); }, "oak.bmp",
     "Cannot open file \"{dir}/oak.bmp\". Is a named pipe, not a file"},
    {"DeviceThroughSymlink", [] { fs::create_symlink("/dev/zero", "oak.bmp"); }, "oak.bmp",
     "Cannot open file \"{dir}/oak.bmp\". Is a device, not a file"},
    {"OtherExtension", [] { WriteFile("oak.png", kPicture); }, "oak.png",
     "Cannot open file \"{dir}/oak.png\". Unknown picture file extension (.png)"},
    {"NoExtension", [] { WriteFile("oak", kPicture); }, "oak",
     "Cannot open file \"{dir}/oak\". Unknown picture file extension"},
    {"Empty", [] { WriteFile("oak.bmp", Bytes{}); }, "oak.bmp", "Bitmap image is not valid"},
    {"NotABitmap",
     [] {
       WriteFile("oak.bmp", {std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}});
     },
     "oak.bmp", "Bitmap image is not valid"},
    {"Truncated",
     [] { WriteFile("oak.bmp", bmp_fixtures::Truncated(kPicture, kPicture.size() - 5)); },
     "oak.bmp", "Bitmap image is not valid"},
    {"SparseWithHugeHeader", [] { WriteSparse("oak.bmp", HugeHeader()); }, "oak.bmp",
     "Bitmap image is not valid"},
    // Only the bytes the headers need are read, not the 8 GiB behind them.
    {"SparseWithSmallPicture", [] { WriteSparse("oak.bmp", kPicture); }, "oak.bmp", nullptr},
};

class PictureFileTest : public testing::TestWithParam<LoadCase> {
 protected:
  // Built before the test body and destroyed after it, so its cleanup runs once any
  // UnprivilegedScope in the body has put the user back.
  ScratchDir scratch_;
};

// Root reads any file; the load runs as an ordinary user where that matters.
class UnprivilegedScope {
 public:
  // Switches only when the case wants it and the process is root; an ordinary user needs no
  // switch. Only the effective id changes, which is what lets the destructor return to 0. A failed
  // switch clears active_, leaving nothing to restore.
  explicit UnprivilegedScope(bool wanted) : active_(wanted && ::geteuid() == 0) {
    if (active_ && ::seteuid(65534) != 0) active_ = false;
  }
  ~UnprivilegedScope() {
    if (active_) [[maybe_unused]]
      auto restored = ::seteuid(0);
  }
  // A copy would restore root at its own end, while the first scope was still meant to be in
  // force.
  UnprivilegedScope(const UnprivilegedScope&) = delete;
  UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

 private:
  bool active_;
};

TEST_P(PictureFileTest, LoadsOrReports) {
  const LoadCase& test = GetParam();
  test.make();
  // Comes after make(), so the file is prepared with the rights the test started with and only the
  // load runs with fewer.
  const UnprivilegedScope unprivileged(test.needs_unprivileged);
  if (test.message == nullptr) {
    const picture::Bitmap bitmap = picture::LoadPictureFile(test.file_name);
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.At(0, 1), 0xFFFF0000);
    return;
  }
  std::string expected = test.message;
  // The directory is known only at run time, so the 5 characters of "{dir}" are replaced here;
  // messages without the mark are compared as they stand.
  if (const auto at = expected.find("{dir}"); at != std::string::npos) {
    expected.replace(at, 5, scratch_.Path().string());
  }
  try {
    picture::LoadPictureFile(test.file_name);
    FAIL() << "loaded a file that must be refused";
  } catch (const picture::Error& error) {
    EXPECT_EQ(error.what(), expected);
  }
}

// What the page does with a file it fetched: its bytes, read elsewhere, give
// the picture or the text that loading the file gives.
TEST_P(PictureFileTest, FetchedBytesDecodeAsTheFileLoads) {
  const LoadCase& test = GetParam();
  test.make();
  std::error_code error;
  // Missing files, directories, pipes and devices stop at the first check, and the 8 GiB files at
  // the 1 MiB limit. If the size can't be read, file_size returns the largest value, which skips
  // the case too.
  if (!fs::is_regular_file(test.file_name) || fs::file_size(test.file_name, error) > (1u << 20)) {
    GTEST_SKIP() << "no small file to fetch";
  }
  std::ifstream file(test.file_name, std::ios::binary);
  Bytes bytes;
  for (char c; file.get(c);) bytes.push_back(static_cast<std::byte>(c));
  // Folds success and failure into one comparable string, for example "3 x 2, 4294901760" for a
  // picture whose pixel is 0xFFFF0000, or the error's text.
  const auto outcome = [](const std::function<picture::Bitmap()>& load) {
    try {
      const picture::Bitmap bitmap = load();
      return std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) + ", " +
             std::to_string(bitmap.At(0, 1));
    } catch (const picture::Error& error) {
      return std::string(error.what());
    }
  };
  // The name goes along with the bytes because the refusals for a wrong extension have to match as
  // well, path included.
  EXPECT_EQ(outcome([&] { return picture::DecodePictureFile(test.file_name, bytes); }),
            outcome([&] { return picture::LoadPictureFile(test.file_name); }));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PictureFileTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
