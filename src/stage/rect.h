#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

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
  std::int64_t Area() const { return Empty() ? 0 : std::int64_t{width} * height; }
  bool operator==(const Rect&) const = default;
};

// Adds `area` to rectangles to be drawn, joined with each one whose joint
// rectangle draws no more pixels than the two apart would, one drawing's own
// cost counted as `drawing_cost` pixels; what was joined is tried again with
// the rest, so that no two of `areas` are left that would join. A walk's
// steps overlap, and the parts in between show the same pixels when drawn
// again.
inline void Gather(std::vector<Rect>& areas, Rect area, std::int64_t drawing_cost = 0) {
  if (area.Empty()) return;
  for (auto joining = areas.begin(); joining != areas.end();) {
    const Rect joint = joining->United(area);
    if (joint.Area() > joining->Area() + area.Area() + drawing_cost) {
      ++joining;
      continue;
    }
    areas.erase(joining);
    area = joint;
    joining = areas.begin();
  }
  areas.push_back(area);
}

}  // namespace stage
