#include "canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "image_sprite.h"

namespace web {
namespace {

// A page hidden for long keeps its ticks coming while the browser paints no
// frame; past this many areas the invalid ones are merged into one.
constexpr std::size_t kMostInvalidAreas = 64;

// What one put of pixels costs beyond its pixels, in pixels: WebKitGTK takes
// some 0.6 ms a put however small, and a 580 x 97 strip only twice that, so a
// frame's areas are joined where the joint one is at most this much larger.
constexpr std::int64_t kPutCost = 64 * 1024;

EM_JS(void, PutImageData,
      (const char* element_id, const void* pixels, int width, int height, int left, int top,
       int area_width, int area_height),
      {
        const canvas = document.getElementById(UTF8ToString(element_id));
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0, left, top,
                                             area_width, area_height);
      });

}  // namespace

// Decoded pixels are 0xFFRRGGBB; ImageData wants R first in memory, so red
// and blue change places, once, when a picture is loaded.
CanvasPixels ToCanvasPixels(picture::Bitmap bitmap) {
  CanvasPixels pixels = std::move(bitmap.pixels);
  for (std::uint32_t& pixel : pixels) {
    pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
  }
  return pixels;
}

void PutPixels(const std::string& element_id, const CanvasPixels& pixels, int width, int height,
               const Rect& area) {
  PutImageData(element_id.c_str(), pixels.data(), width, height, area.left, area.top, area.width,
               area.height);
}

CanvasPixels BlankPixels(int width, int height, std::uint32_t colour) {
  return CanvasPixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
}

Canvas::Canvas(std::string element_id, int width, int height, std::uint32_t colour,
               CanvasPixels blank, FetchedPictures& pictures)
    : element_id_(std::move(element_id)),
      pictures_(pictures),
      bounds_{0, 0, width, height},
      colour_(colour),
      pixels_(blank.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                  ? std::move(blank)
                  : BlankPixels(width, height, colour)) {
  Invalidate(bounds_);
}

Canvas::~Canvas() {
  CancelFrame();
}

picture::Bitmap Canvas::LoadPicture(const std::string& file_name) {
  return pictures_.Load(file_name);
}

void Canvas::Invalidate(const Rect& area) {
  const Rect clipped = area.Intersected(bounds_);
  if (clipped.Empty()) return;
  stage::Gather(invalid_, clipped, kPutCost);
  if (invalid_.size() > kMostInvalidAreas) {
    const Rect last = invalid_.back();
    invalid_.pop_back();
    invalid_.back() = invalid_.back().United(last);
  }
  if (frame_request_ == 0) {
    frame_request_ = emscripten_request_animation_frame(
        [](double, void* canvas) {
          static_cast<Canvas*>(canvas)->Paint();
          return EM_FALSE;
        },
        this);
  }
}

void Canvas::Paint() {
  CancelFrame();
  for (const Rect& area : std::exchange(invalid_, {})) {
    Compose(area);
    PutPixels(element_id_, pixels_, bounds_.width, bounds_.height, area);
  }
}

void Canvas::TakeAsShown() {
  CancelFrame();
  invalid_.clear();
}

void Canvas::CancelFrame() {
  if (frame_request_ == 0) return;
  emscripten_cancel_animation_frame(frame_request_);
  frame_request_ = 0;
}

// The window's colour first, then every shown sprite, bottom first: each
// picture opaque, at natural size, clipped to its sprite's rectangle. Where
// one picture covers the whole area (the oak covers the scene), the colour
// would be drawn over at once, and is left out.
void Canvas::Compose(const Rect& area) {
  const auto stride = static_cast<std::size_t>(bounds_.width);
  bool covered = false;
  ForEachDrawn(area, [&](const stage::Sprite&, const Rect& drawn) { covered |= drawn == area; });
  for (int y = area.top; !covered && y < area.top + area.height; ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y * stride + area.left);
    std::fill(row, row + area.width, colour_);
  }
  ForEachDrawn(area, [&](const stage::Sprite& sprite, const Rect& drawn) {
    const CanvasPixels& picture = static_cast<const ImageSprite&>(sprite).Pixels();
    const auto picture_stride = static_cast<std::size_t>(sprite.PictureWidth());
    for (int y = drawn.top; y < drawn.Bottom(); ++y) {
      const std::size_t from = static_cast<std::size_t>(y - sprite.Top()) * picture_stride +
                               static_cast<std::size_t>(drawn.left - sprite.Left());
      std::copy_n(picture.begin() + static_cast<std::ptrdiff_t>(from), drawn.width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y * stride + drawn.left));
    }
  });
}

}  // namespace web
