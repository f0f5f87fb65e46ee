#include "fetched_pictures.h"

#include <algorithm>
#include <utility>

#include "picture/picture_file.h"
#include "scene/design.h"

namespace web {

void FetchedPictures::Arrive(const std::string& file_name, std::span<const std::byte> bytes) {
  const auto loads = static_cast<std::size_t>(
      std::count_if(scene::kPictureLoads.begin(), scene::kPictureLoads.end(),
                    [&](const scene::PictureLoad& load) { return load.file == file_name; }));
  try {
    arrived_.insert_or_assign(file_name,
                              Arrived{picture::DecodePictureFile(file_name, bytes), loads});
  } catch (...) {
    arrived_.insert_or_assign(file_name, Arrived{std::current_exception(), loads});
  }
}

picture::Bitmap FetchedPictures::Load(const std::string& file_name) {
  const auto found = arrived_.find(file_name);
  if (found == arrived_.end()) return picture::LoadPictureFile(file_name);
  Arrived& arrived = found->second;
  if (const auto* error = std::get_if<std::exception_ptr>(&arrived.picture)) {
    std::rethrow_exception(*error);
  }
  auto& bitmap = std::get<picture::Bitmap>(arrived.picture);
  if (arrived.loads_left > 1) {
    --arrived.loads_left;
    return bitmap;
  }
  return std::move(bitmap);
}

}  // namespace web
