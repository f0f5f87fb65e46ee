#pragma once

#include <cstddef>
#include <exception>
#include <map>
#include <span>
#include <string>
#include <variant>

#include "picture/bitmap.h"

namespace web {

// The pictures the page fetched, each decoded as it arrived, for the program
// to read by bare name at start-up as the desktop reads its folder: with no
// copy into a file system between, and no decoding left for the start.
class FetchedPictures {
 public:
  // Decodes a fetched file; what it throws is kept for the load that reads it.
  void Arrive(const std::string& file_name, std::span<const std::byte> bytes);

  // The picture as LoadPictureFile reads it: the decoded pixels, or what
  // decoding threw; a file that never arrived is read from the program's
  // folder, where it is not, for the loader's own error. The scene's last
  // load of a file takes its pixels rather than a copy of them.
  picture::Bitmap Load(const std::string& file_name);

  void Clear() { arrived_.clear(); }

 private:
  struct Arrived {
    std::variant<picture::Bitmap, std::exception_ptr> picture;
    std::size_t loads_left;  // how many of the scene's loads read it still
  };
  std::map<std::string, Arrived, std::less<>> arrived_;
};

}  // namespace web
