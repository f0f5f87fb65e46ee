#include "canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

#include "canvas_sprite.h"

namespace web {
namespace {

// A page hidden for long keeps its ticks coming while the browser paints no
// frame; past this many areas the invalid ones are merged into one.
constexpr std::size_t kMostInvalidAreas = 64;

// The objects the program keeps in the browser live in Module.kept.objects,
// under the numbers its handles hold.

// A paint is one call with a list of copies, seven numbers each: the
// picture's handle (0: the window's colour), the source's left and top, the
// width and height, the destination's left and top.
constexpr std::int32_t kWindowColourFill = 0;

// `rgba`: bytes R, G, B, A in memory, as ImageData holds them; putImageData
// copies them, so the view on the heap is not kept.
EM_JS(int, KeepPictureInBrowser, (const std::uint32_t* rgba, int width, int height), {
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  const picture = document.createElement('canvas');
  picture.width = width;
  picture.height = height;
  picture.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
  const kept = Module['kept'] = Module['kept'] || {next : 1, objects : new Map()};
  kept.objects.set(kept.next, picture);
  return kept.next++;
});

EM_JS(int, KeepCanvasInBrowser, (const char* element_id, std::uint32_t colour), {
  const context = document.getElementById(UTF8ToString(element_id)).getContext('2d');
  const fill =
      'rgb(' + ((colour >>> 16) & 255) + ',' + ((colour >>> 8) & 255) + ',' + (colour & 255) + ')';
  const kept = Module['kept'] = Module['kept'] || {next : 1, objects : new Map()};
  kept.objects.set(kept.next, {context : context, fill : fill});
  return kept.next++;
});

EM_JS(void, ForgetInBrowser, (int id), { Module['kept'].objects.delete(id); });

EM_JS(void, DrawOnCanvas, (int canvas, const std::int32_t* drawing, int count), {
  const objects = Module['kept'].objects;
  const target = objects.get(canvas);
  const context = target.context;
  for (let i = drawing >> 2, end = i + count; i < end; i += 7) {
    const width = HEAP32[i + 3];
    const height = HEAP32[i + 4];
    const left = HEAP32[i + 5];
    const top = HEAP32[i + 6];
    if (!HEAP32[i]) {
      context.fillStyle = target.fill;
      context.fillRect(left, top, width, height);
    } else {
      context.drawImage(objects.get(HEAP32[i]), HEAP32[i + 1], HEAP32[i + 2], width, height, left,
                        top, width, height);
    }
  }
});

}  // namespace

BrowserHandle::~BrowserHandle() {
  if (id_ != 0) ForgetInBrowser(id_);
}

BrowserHandle::BrowserHandle(BrowserHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

BrowserHandle& BrowserHandle::operator=(BrowserHandle&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) ForgetInBrowser(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

// Decoded pixels are 0xFFRRGGBB: red and blue change places.
BrowserHandle KeepPicture(const picture::Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};
  std::vector<std::uint32_t> rgba(bitmap.pixels.begin(), bitmap.pixels.end());
  for (std::uint32_t& pixel : rgba) {
    pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
  }
  return BrowserHandle(KeepPictureInBrowser(rgba.data(), bitmap.width, bitmap.height));
}

void DrawPicture(const std::string& element_id, const picture::Bitmap& bitmap) {
  const BrowserHandle picture = KeepPicture(bitmap);
  if (picture.Id() == 0) return;
  const BrowserHandle canvas(KeepCanvasInBrowser(element_id.c_str(), 0));
  const std::int32_t copy[] = {picture.Id(), 0, 0, bitmap.width, bitmap.height, 0, 0};
  DrawOnCanvas(canvas.Id(), copy, std::size(copy));
}

Canvas::Canvas(const std::string& element_id, int width, int height, std::uint32_t colour)
    : context_(KeepCanvasInBrowser(element_id.c_str(), colour)), bounds_{0, 0, width, height} {
  Invalidate(bounds_);
}

Canvas::~Canvas() {
  if (frame_request_ != 0) emscripten_cancel_animation_frame(frame_request_);
}

void Canvas::Invalidate(const Rect& area) {
  const Rect clipped = area.Intersected(bounds_);
  if (clipped.Empty() || std::find(invalid_.begin(), invalid_.end(), clipped) != invalid_.end())
    return;
  if (invalid_.size() < kMostInvalidAreas) {
    invalid_.push_back(clipped);
  } else {
    invalid_.back() = invalid_.back().United(clipped);
  }
  if (frame_request_ == 0) {
    frame_request_ = emscripten_request_animation_frame(
        [](double, void* data) {
          auto* canvas = static_cast<Canvas*>(data);
          canvas->frame_request_ = 0;  // this frame's request is spent
          canvas->Paint();
          return EM_FALSE;
        },
        this);
  }
}

// Each invalid area: the window's colour first, then every shown sprite,
// bottom first, each picture opaque, at natural size, clipped to its
// sprite's rectangle and to the area.
void Canvas::Paint() {
  if (frame_request_ != 0) {
    emscripten_cancel_animation_frame(frame_request_);
    frame_request_ = 0;
  }
  drawing_.clear();
  for (const Rect& area : invalid_) {
    drawing_.insert(drawing_.end(),
                    {kWindowColourFill, 0, 0, area.width, area.height, area.left, area.top});
    ForEachDrawn(area, [&](const stage::Sprite& sprite, const Rect& drawn) {
      const int picture = static_cast<const CanvasSprite&>(sprite).PictureId();
      if (picture == 0) return;
      drawing_.insert(drawing_.end(),
                      {picture, drawn.left - sprite.Left(), drawn.top - sprite.Top(), drawn.width,
                       drawn.height, drawn.left, drawn.top});
    });
  }
  invalid_.clear();
  if (!drawing_.empty())
    DrawOnCanvas(context_.Id(), drawing_.data(), static_cast<int>(drawing_.size()));
}

}  // namespace web
