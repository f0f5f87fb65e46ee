#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <span>
#include <string>

#include "picture/bitmap.h"
#include "scene/picture_files.h"

namespace web {

// The pictures the page fetched, each decoded as it arrived, for the program
// to read by bare name at start-up as the desktop reads its folder: with no
// copy into a file system between, and no decoding left for the start.
class FetchedPictures {
 public:
  // Decodes picture file `index` from its fetched bytes; what decoding
  // throws is kept for the load that reads the file.
  void Arrive(std::size_t index, std::span<const std::byte> bytes);

  // The picture as LoadPictureFile reads it: the decoded pixels, or what
  // decoding threw; a file that never arrived is read from the program's
  // folder, where it is not, for the loader's own error. The scene's last
  // load of a file takes its pixels rather than a copy of them.
  picture::Bitmap Load(const std::string& file_name);

  void Clear() { arrived_ = {}; }

 private:
  struct Arrived {
    bool arrived = false;
    picture::Bitmap bitmap;
    std::exception_ptr error;    // what decoding threw, if it did
    std::size_t loads_left = 0;  // how many of the scene's loads read it still
  };
  std::array<Arrived, scene::kPictureFiles.size()> arrived_;
};

}  // namespace web
