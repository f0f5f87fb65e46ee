/*
 * Gives a test a temporary working directory and writes files byte for byte, replacing old
 * content. The working directory belongs to the whole process, so relative paths land there, and
 * nested ScratchDir objects must end in reverse order.
 */
#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

// A fresh directory that the test makes current, and removes on destruction.
class ScratchDir {
 public:
  ScratchDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lukomorye-XXXXXX").string();
    std::filesystem::current_path(mkdtemp(pattern.data()));
    // Read back from the system, so it is the absolute path actually in use.
    path_ = std::filesystem::current_path();
  }
  ~ScratchDir() {
    // Leaves the directory first, so the process never stands in a deleted one.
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

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
