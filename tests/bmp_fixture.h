/*
 * Helpers for tests that need real files: one builds a bitmap in memory, two write bytes or text
 * to disk, and a scratch directory gives them a place that is removed afterwards.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A bottom-up 24-bit bitmap of one colour, byte by byte as Windows writes it.
inline std::vector<std::byte> SolidBmp(int width, int height, std::uint32_t rgb) {
  // Rows are padded to a multiple of 4 bytes: width 2 takes 6 bytes, stored as 8.
  const int row_bytes = (width * 3 + 3) / 4 * 4;
  const int image_bytes = row_bytes * height;
  std::vector<std::byte> file;
  // Writes the lowest byte first, so a 0xRRGGBB colour put as 3 bytes comes out blue, green, red,
  // as the format stores it.
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(std::byte((value >> (8 * i)) & 0xFF));
  };
  file.push_back(std::byte{'B'});
  file.push_back(std::byte{'M'});
  // A 14-byte file header and a 40-byte info header come before the pixels: 2 x 2 makes 54 + 16 =
  // 70 bytes.
  put(14 + 40 + image_bytes, 4);
  put(0, 4);
  put(14 + 40, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(static_cast<std::uint32_t>(image_bytes), 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) put(rgb, 3);
    put(0, row_bytes - width * 3);
  }
  return file;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A fresh directory that the test makes current, and leaves on destruction.
class ScratchDir {
 public:
  ScratchDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lukomorye-XXXXXX").string();
    // mkdtemp fills in the X's in place and returns that same buffer, so the pattern must be
    // writable and is copied into path_.
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    // Steps out first, so the process is not left in a removed directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};
