#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fetched_pictures.h"
#include "picture/bitmap.h"
#include "stage/rect.h"
#include "stage/sprite.h"

namespace web {

using stage::Rect;

// Pixels as a canvas's ImageData holds them: bytes R, G, B, A in memory.
using CanvasPixels = picture::PixelBuffer;
// The picture's own pixels, reordered in place.
CanvasPixels ToCanvasPixels(picture::Bitmap bitmap);

// A canvas's pixels, all of one colour: the first touch of so much memory is
// slow, so the start makes them in a task of their own, ahead of the canvas.
CanvasPixels BlankPixels(int width, int height, std::uint32_t colour);

// Draws `width` x `height` pixels into the <canvas> element with the given id,
// at its top-left corner; only `area` of them is put, the rest is left alone.
void PutPixels(const std::string& element_id, const CanvasPixels& pixels, int width, int height,
               const Rect& area);

// The page's scene: a <canvas> the size of the scene, its sprites in stacking
// order, bottom first, and the composed pixels it shows. A change marks its
// area invalid; the next animation frame composes and puts those areas, as a
// window repaints what was updated, joined into as few as cost no more to
// put (stage::Gather). Its sprites read their pictures from
// what the page fetched.
class Canvas final : public stage::Stage {
 public:
  // `blank` is the canvas's pixels in its colour, made ahead (BlankPixels);
  // without them the canvas makes its own.
  Canvas(std::string element_id, int width, int height, std::uint32_t colour, CanvasPixels blank,
         FetchedPictures& pictures);
  ~Canvas() override;

  // Composes and puts every invalid area now.
  void Paint();
  // The canvas already shows every sprite as it is: nothing invalid is put.
  void TakeAsShown();

  picture::Bitmap LoadPicture(const std::string& file_name) override;

 private:
  void Invalidate(const Rect& area) override;
  void CancelFrame();
  void Compose(const Rect& area);

  std::string element_id_;
  FetchedPictures& pictures_;
  Rect bounds_;
  std::uint32_t colour_;
  CanvasPixels pixels_;
  std::vector<Rect> invalid_;
  long frame_request_ = 0;  // 0 while no paint is scheduled
};

}  // namespace web
