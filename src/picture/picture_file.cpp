#include "picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "bmp_decoder.h"
#include "bmp_layout.h"
#include "error.h"
#include "pixel_buffer.h"

namespace picture {
namespace {

// The name expanded against the current directory, without following links.
std::string FullPath(const std::string& file_name) {
  std::filesystem::path path(file_name);
  if (path.is_relative()) {
    std::error_code error;
    const auto directory = std::filesystem::current_path(error);
    if (!error) path = directory / path;
  }
  return path.lexically_normal().string();
}

std::string Trimmed(std::string reason) {
  while (!reason.empty() &&
         (reason.back() == '.' || std::isspace(static_cast<unsigned char>(reason.back())) != 0)) {
    reason.pop_back();
  }
  return reason;
}

[[noreturn]] void CannotOpen(const std::string& file_name, const std::string& reason) {
  throw Error("Cannot open file \"" + FullPath(file_name) + "\". " + Trimmed(reason));
}

[[noreturn]] void CannotOpen(const std::string& file_name, int error) {
  CannotOpen(file_name, std::generic_category().message(error));
}

// From the last full stop of the name on, as Windows names a file's kind.
std::string Extension(const std::string& file_name) {
  const std::string name = std::filesystem::path(file_name).filename().string();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool IsBitmapExtension(std::string extension) {
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".bmp";
}

// Only regular files are read: anything else could block, never end, or
// change under us.
const char* NotRegularReason(mode_t mode) {
  if (S_ISFIFO(mode)) return "Is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device, not a file";
  if (S_ISSOCK(mode)) return "Is a socket, not a file";
  return "Is not a regular file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { ::close(fd_); }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Appends up to `count` more bytes; fewer only at the end of the file.
void ReadMore(const std::string& file_name, int fd, FileBuffer& bytes, std::size_t count) {
  std::size_t done = bytes.size();
  bytes.resize(done + count);
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      CannotOpen(file_name, errno);
    }
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
}

struct FileBytes {
  FileBuffer bytes;  // as much of the file as decoding needs
  std::uint64_t file_size = 0;
};

FileBytes ReadBitmapFile(const std::string& file_name) {
  const int fd = ::open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) CannotOpen(file_name, errno);
  const Descriptor file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) CannotOpen(file_name, errno);
  if (S_ISDIR(status.st_mode)) CannotOpen(file_name, EISDIR);
  if (!S_ISREG(status.st_mode)) CannotOpen(file_name, NotRegularReason(status.st_mode));

  FileBytes result;
  result.file_size = static_cast<std::uint64_t>(status.st_size);
  // The headers say how much of the file the picture needs; nothing past
  // that is read, however large the file claims or turns out to be.
  ReadMore(file_name, fd, result.bytes,
           static_cast<std::size_t>(std::min<std::uint64_t>(result.file_size, kBmpHeadBytes)));
  const std::uint64_t needed = BmpBytesNeeded(result.bytes, result.file_size);
  if (needed > result.bytes.size()) {
    ReadMore(file_name, fd, result.bytes, static_cast<std::size_t>(needed - result.bytes.size()));
  }
  return result;
}

}  // namespace

Bitmap LoadPictureFile(const std::string& file_name) {
  const std::string extension = Extension(file_name);
  if (!IsBitmapExtension(extension)) {
    CannotOpen(file_name, extension.empty() ? std::string("Unknown picture file extension")
                                            : "Unknown picture file extension (" + extension + ")");
  }
  const FileBytes file = ReadBitmapFile(file_name);
  return DecodeBmp(file.bytes, file.file_size);
}

}  // namespace picture
