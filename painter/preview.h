#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <map>
#include <string>
#include <vector>

namespace painter {

using PictureSet = std::map<std::string, QImage>;  // by file name

struct Placed {
  std::string file;
  QRect sprite;  // the sprite's rectangle; the picture is clipped to it
};

// The scene as the program draws it: each sprite's picture at natural size
// from its top-left corner, opaque, clipped to its rectangle, bottom first.
QImage Compose(const PictureSet& pictures, const std::vector<Placed>& sprites);

}  // namespace painter
