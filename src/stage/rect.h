#pragma once

#include <algorithm>

namespace stage {

// A rectangle of a window's client area in pixels: origin top-left, y down.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }

  // The part of both; empty where they do not meet.
  Rect Intersected(const Rect& other) const {
    const int l = std::max(left, other.left);
    const int t = std::max(top, other.top);
    const int r = std::min(Right(), other.Right());
    const int b = std::min(Bottom(), other.Bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  // The smallest rectangle that holds both.
  Rect United(const Rect& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    const int l = std::min(left, other.left);
    const int t = std::min(top, other.top);
    return {l, t, std::max(Right(), other.Right()) - l, std::max(Bottom(), other.Bottom()) - t};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace stage
