#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "bitmap.h"

namespace picture {

// Reads and decodes the named picture file. A bare name is resolved against
// the current directory at the moment of the call. Throws Error with the
// program's texts: "Cannot open file "<full path>". <system reason>" when the
// file cannot be opened or read, "Bitmap image is not valid" when it is no
// bitmap.
Bitmap LoadPictureFile(const std::string& file_name);

// The same for a file whose bytes were read elsewhere (the page fetches its
// pictures): the same checks and texts, nothing read from a disk.
Bitmap DecodePictureFile(const std::string& file_name, std::span<const std::byte> bytes);

}  // namespace picture
