/*
 * Reads the listed pictures on one thread, and Take hands them out in list order. Take waits if
 * the next one is not ready. The mutex guards the progress marks read_ and finished_; taken_ is
 * unguarded, so Take belongs to a single thread.
 */
#include "pictures_ahead.h"

#include <utility>

#include "picture/picture_file.h"

namespace qt_platform {

PicturesAhead::PicturesAhead(std::vector<std::string> file_names) {
  loads_.reserve(file_names.size());
  for (std::string& file_name : file_names) loads_.push_back({std::move(file_name), {}, {}});
  reader_ = std::thread([this] { ReadAll(); });
}

PicturesAhead::~PicturesAhead() {
  reader_.join();
}

void PicturesAhead::ReadAll() {
  for (Load& load : loads_) {
    try {
      load.bitmap = picture::LoadPictureFile(load.file_name);
    } catch (...) {
      load.error = std::current_exception();
    }
    const bool failed = static_cast<bool>(load.error);  // the load is Take's once counted
    {
      const std::lock_guard lock(mutex_);
      ++read_;
    }
    done_one_.notify_all();
    if (failed) break;
  }
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_one_.notify_all();
}

picture::Bitmap PicturesAhead::Take(const std::string& file_name) {
  if (taken_ >= loads_.size() || loads_[taken_].file_name != file_name) {
    // One request out of order gives up the rest of the list; later calls load directly.
    taken_ = loads_.size();
    return picture::LoadPictureFile(file_name);
  }
  {
    std::unique_lock lock(mutex_);
    // With taken_ at 2, the third load is ready once read_ is 3; finished_ ends the wait when the
    // reader stopped at an earlier failure.
    done_one_.wait(lock, [this] { return read_ > taken_ || finished_; });
    if (read_ <= taken_) {
      taken_ = loads_.size();
      lock.unlock();
      return picture::LoadPictureFile(file_name);
    }
  }
  Load& load = loads_[taken_++];
  if (load.error) std::rethrow_exception(load.error);
  return std::move(load.bitmap);
}

}  // namespace qt_platform
