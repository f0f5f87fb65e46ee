#include "picture_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
#include "windows_text.h"

namespace picture {
namespace {

#ifdef _WIN32
// The name expanded against the current directory, as Windows expands it.
std::string FullPath(const std::string& file_name) {
  const std::wstring name = Utf16(file_name);
  std::wstring full(MAX_PATH, L'\0');
  DWORD size =
      ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (size >= full.size()) {
    full.resize(size);
    size = ::GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
  }
  if (size == 0 || size >= full.size()) return file_name;
  full.resize(size);
  return Utf8(full);
}
#else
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
#endif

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

#ifdef _WIN32
[[noreturn]] void CannotOpen(const std::string& file_name, DWORD error) {
  wchar_t* text = nullptr;
  const DWORD size = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason =
      size != 0 ? Utf8(std::wstring_view(text, size)) : "System error " + std::to_string(error);
  ::LocalFree(text);
  CannotOpen(file_name, reason);
}

// Only disk files are read: a pipe or a device could block or never end.
const char* NotDiskReason(DWORD type) {
  if (type == FILE_TYPE_PIPE) return "Is a named pipe, not a file";
  if (type == FILE_TYPE_CHAR) return "Is a device, not a file";
  return "Is not a regular file";
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// A picture file opened for reading, shared with other readers, writers denied.
class OpenFile {
 public:
  explicit OpenFile(const std::string& file_name)
      : file_name_(file_name),
        handle_(::CreateFileW(Utf16(file_name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_.get() == INVALID_HANDLE_VALUE) CannotOpen(file_name, ::GetLastError());
    if (const DWORD type = ::GetFileType(handle_.get()); type != FILE_TYPE_DISK) {
      CannotOpen(file_name, NotDiskReason(type));
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_.get(), &size)) CannotOpen(file_name, ::GetLastError());
    size_ = static_cast<std::uint64_t>(size.QuadPart);
  }

  std::uint64_t Size() const { return size_; }
  // Up to `count` bytes; 0 only at the end of the file.
  std::size_t Read(std::byte* into, std::size_t count) {
    DWORD got = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count, std::size_t{1} << 30));
    if (!::ReadFile(handle_.get(), into, chunk, &got, nullptr)) {
      CannotOpen(file_name_, ::GetLastError());
    }
    return got;
  }

 private:
  const std::string& file_name_;
  Handle handle_;
  std::uint64_t size_ = 0;
};
#else
[[noreturn]] void CannotOpen(const std::string& file_name, int error) {
  CannotOpen(file_name, std::generic_category().message(error));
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
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// A picture file opened for reading; never blocking, never a terminal.
class OpenFile {
 public:
  explicit OpenFile(const std::string& file_name)
      : file_name_(file_name),
        fd_(::open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
    if (fd_.get() < 0) CannotOpen(file_name, errno);
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) CannotOpen(file_name, errno);
    if (S_ISDIR(status.st_mode)) CannotOpen(file_name, EISDIR);
    if (!S_ISREG(status.st_mode)) CannotOpen(file_name, NotRegularReason(status.st_mode));
    size_ = static_cast<std::uint64_t>(status.st_size);
  }

  std::uint64_t Size() const { return size_; }
  // Up to `count` bytes; 0 only at the end of the file.
  std::size_t Read(std::byte* into, std::size_t count) {
    while (true) {
      const ssize_t got = ::read(fd_.get(), into, count);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) CannotOpen(file_name_, errno);
    }
  }

 private:
  const std::string& file_name_;
  Descriptor fd_;
  std::uint64_t size_ = 0;
};
#endif

// Appends up to `count` more bytes; fewer only at the end of the file.
void ReadMore(OpenFile& file, FileBuffer& bytes, std::size_t count) {
  std::size_t done = bytes.size();
  bytes.resize(done + count);
  while (done < bytes.size()) {
    const std::size_t got = file.Read(bytes.data() + done, bytes.size() - done);
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
}

struct FileBytes {
  FileBuffer bytes;  // as much of the file as decoding needs
  std::uint64_t file_size = 0;
};

FileBytes ReadBitmapFile(const std::string& file_name) {
  OpenFile file(file_name);
  FileBytes result;
  result.file_size = file.Size();
  // The headers say how much of the file the picture needs; nothing past
  // that is read, however large the file claims or turns out to be.
  ReadMore(file, result.bytes,
           static_cast<std::size_t>(std::min<std::uint64_t>(result.file_size, kBmpHeadBytes)));
  const std::uint64_t needed = BmpBytesNeeded(result.bytes, result.file_size);
  if (needed > result.bytes.size()) {
    ReadMore(file, result.bytes, static_cast<std::size_t>(needed - result.bytes.size()));
  }
  return result;
}

void CheckExtension(const std::string& file_name) {
  const std::string extension = Extension(file_name);
  if (!IsBitmapExtension(extension)) {
    CannotOpen(file_name, extension.empty() ? std::string("Unknown picture file extension")
                                            : "Unknown picture file extension (" + extension + ")");
  }
}

}  // namespace

Bitmap LoadPictureFile(const std::string& file_name) {
  CheckExtension(file_name);
  const FileBytes file = ReadBitmapFile(file_name);
  return DecodeBmp(file.bytes, file.file_size);
}

Bitmap DecodePictureFile(const std::string& file_name, std::span<const std::byte> bytes) {
  CheckExtension(file_name);
  return DecodeBmp(bytes);
}

}  // namespace picture
