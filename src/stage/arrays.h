#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace stage {

// An array whose element i is make(i): how a window builds its sprite and
// timer tables from the design's rows.
template <typename Array, typename Make>
Array MakeEach(Make make) {
  Array made;
  for (std::size_t i = 0; i < made.size(); ++i) made[i] = make(i);
  return made;
}

// The owned objects as the interface the scene uses them through.
template <typename Base, typename Owned, std::size_t N>
std::array<Base*, N> Pointers(const std::array<std::unique_ptr<Owned>, N>& owned) {
  return MakeEach<std::array<Base*, N>>([&](std::size_t i) { return owned[i].get(); });
}

}  // namespace stage
