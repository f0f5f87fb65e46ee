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
#include "error.h"
#include "picture_file.h"

namespace {

namespace fs = std::filesystem;
using bmp_fixtures::Bytes;

void Write(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A file with these bytes at its start, then a hole up to 8 GiB.
void WriteSparse(const std::string& name, const Bytes& bytes) {
  Write(name, bytes);
  ASSERT_EQ(::truncate(name.c_str(), std::int64_t{8} << 30), 0);
}

struct LoadCase {
  const char* name;
  std::function<void()> make;  // run in an empty current directory
  const char* file_name;
  const char* message;  // "{dir}" stands for the current directory; null: loads
  bool needs_unprivileged = false;
};

void PrintTo(const LoadCase& test, std::ostream* out) {
  *out << test.name;
}

const Bytes kPicture = bmp_fixtures::Rgb24().Build();

// 50000 x 40000 at 24 bits: a 6 GB picture, header and nothing else.
Bytes HugeHeader() {
  return bmp_fixtures::Rgb24().Width(50000).Height(40000).Pixels({}).Build();
}

const LoadCase kCases[] = {
    {"BareName", [] { Write("oak.bmp", kPicture); }, "oak.bmp", nullptr},
    {"ExtensionInCapitals", [] { Write("OAK.BMP", kPicture); }, "OAK.BMP", nullptr},
    {"InSubdirectory",
     [] {
       fs::create_directory("sub");
       Write("sub/oak.bmp", kPicture);
     },
     "sub/oak.bmp", nullptr},
    {"Missing", [] {}, "oak.bmp", "Cannot open file \"{dir}/oak.bmp\". No such file or directory"},
    {"MissingInSubdirectory", [] { fs::create_directory("sub"); }, "sub/oak.bmp",
     "Cannot open file \"{dir}/sub/oak.bmp\". No such file or directory"},
    {"Unreadable",
     [] {
       Write("oak.bmp", kPicture);
       fs::permissions("oak.bmp", fs::perms::none);
     },
     "oak.bmp", "Cannot open file \"{dir}/oak.bmp\". Permission denied", true},
    {"Directory", [] { fs::create_directory("oak.bmp"); }, "oak.bmp",
     "Cannot open file \"{dir}/oak.bmp\". Is a directory"},
    {"FifoWithoutWriter", [] { ASSERT_EQ(::mkfifo("oak.bmp", 0600), 0); }, "oak.bmp",
     "Cannot open file \"{dir}/oak.bmp\". Is a named pipe, not a file"},
    {"DeviceThroughSymlink", [] { fs::create_symlink("/dev/zero", "oak.bmp"); }, "oak.bmp",
     "Cannot open file \"{dir}/oak.bmp\". Is a device, not a file"},
    {"OtherExtension", [] { Write("oak.png", kPicture); }, "oak.png",
     "Cannot open file \"{dir}/oak.png\". Unknown picture file extension (.png)"},
    {"NoExtension", [] { Write("oak", kPicture); }, "oak",
     "Cannot open file \"{dir}/oak\". Unknown picture file extension"},
    {"Empty", [] { Write("oak.bmp", {}); }, "oak.bmp", "Bitmap image is not valid"},
    {"NotABitmap",
     [] {
       Write("oak.bmp", {std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}});
     },
     "oak.bmp", "Bitmap image is not valid"},
    {"Truncated", [] { Write("oak.bmp", bmp_fixtures::Truncated(kPicture, kPicture.size() - 5)); },
     "oak.bmp", "Bitmap image is not valid"},
    {"SparseWithHugeHeader", [] { WriteSparse("oak.bmp", HugeHeader()); }, "oak.bmp",
     "Bitmap image is not valid"},
    // Only the bytes the headers need are read, not the 8 GiB behind them.
    {"SparseWithSmallPicture", [] { WriteSparse("oak.bmp", kPicture); }, "oak.bmp", nullptr},
};

class PictureFileTest : public testing::TestWithParam<LoadCase> {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "picture_file_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fs::current_path(pattern);
    directory_ = fs::current_path().string();
  }
  void TearDown() override {
    fs::current_path(previous_);
    if (!directory_.empty()) fs::remove_all(directory_);
  }

  std::string directory_;

 private:
  fs::path previous_;
};

TEST_P(PictureFileTest, LoadsOrReports) {
  const LoadCase& test = GetParam();
  if (test.needs_unprivileged && ::geteuid() == 0) GTEST_SKIP() << "root may read anything";
  test.make();
  if (test.message == nullptr) {
    const platform::Bitmap bitmap = platform::LoadPictureFile(test.file_name);
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.At(0, 1), 0xFFFF0000);
    return;
  }
  std::string expected = test.message;
  if (const auto at = expected.find("{dir}"); at != std::string::npos) {
    expected.replace(at, 5, directory_);
  }
  try {
    platform::LoadPictureFile(test.file_name);
    FAIL() << "loaded a file that must be refused";
  } catch (const platform::Error& error) {
    EXPECT_EQ(error.what(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFileTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
