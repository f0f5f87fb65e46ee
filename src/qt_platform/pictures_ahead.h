#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "picture/bitmap.h"

namespace qt_platform {

// Picture files read on a thread of their own while Qt sets itself up, for
// loads known before the windows exist (start-up row of bench/results.md).
// Each load opens, checks and decodes its file as LoadPictureFile does, in the
// order given, and the reading stops at the first that fails, as the loads
// themselves stop there. Take gives them out in the same order, with what a
// load threw thrown again; a load out of that order reads its file itself.
class PicturesAhead {
 public:
  explicit PicturesAhead(std::vector<std::string> file_names);
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;
  ~PicturesAhead();

  // The picture file as LoadPictureFile reads it; throws what it throws.
  picture::Bitmap Take(const std::string& file_name);

 private:
  struct Load {
    std::string file_name;
    picture::Bitmap bitmap;
    std::exception_ptr error;
  };
  void ReadAll();

  std::vector<Load> loads_;
  std::size_t read_ = 0;   // loads the thread has done; guarded by mutex_
  bool finished_ = false;  // the thread reads no more; guarded by mutex_
  std::size_t taken_ = 0;  // loads given out, or every load once one came out of order
  std::mutex mutex_;
  std::condition_variable done_one_;
  std::thread reader_;
};

}  // namespace qt_platform
