/*
 * Decodes each picture on arrival and hands the result, or the stored exception, to the loads that
 * follow. Both methods find a file's slot in arrived_ by its position in scene::kPictureFiles.
 */
#include "fetched_pictures.h"

#include <algorithm>
#include <utility>

#include "picture/picture_file.h"
#include "scene/design.h"

namespace web {

void FetchedPictures::Arrive(std::size_t index, std::span<const std::byte> bytes) {
  // The checked at() throws on an index out of range before the unchecked arrived_[index] is
  // reached.
  const std::string_view file_name = scene::kPictureFiles.at(index);
  Arrived& arrived = arrived_[index];
  arrived = {};
  arrived.arrived = true;
  arrived.loads_left = static_cast<std::size_t>(
      std::count_if(scene::kPictureLoads.begin(), scene::kPictureLoads.end(),
                    [&](const scene::PictureLoad& load) { return load.file == file_name; }));
  try {
    arrived.bitmap = picture::DecodePictureFile(std::string(file_name), bytes);
  } catch (...) {
    arrived.error = std::current_exception();
  }
}

picture::Bitmap FetchedPictures::Load(const std::string& file_name) {
  const auto found = std::find(scene::kPictureFiles.begin(), scene::kPictureFiles.end(), file_name);
  Arrived* arrived =
      found == scene::kPictureFiles.end()
          ? nullptr
          : &arrived_[static_cast<std::size_t>(found - scene::kPictureFiles.begin())];
  if (arrived == nullptr || !arrived->arrived) return picture::LoadPictureFile(file_name);
  if (arrived->error) std::rethrow_exception(arrived->error);
  // For a file listed twice in kPictureLoads, the first load copies the pixels and lowers the
  // count from 2 to 1; the second moves them out. A file must therefore not be loaded more often
  // than it is listed.
  if (arrived->loads_left > 1) {
    --arrived->loads_left;
    return arrived->bitmap;
  }
  return std::move(arrived->bitmap);
}

}  // namespace web
