#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace picture {

// Allocates large pixel buffers on huge pages where the kernel offers them:
// on a fresh buffer of tens of megabytes, faulting in 4 KiB pages one by one
// costs more than decoding the picture into it.
template <typename T>
class PixelAllocator {
 public:
  using value_type = T;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kHugePage) return std::allocator<T>().allocate(count);
    void* memory = std::aligned_alloc(kHugePage, RoundedUp(bytes));
    if (memory == nullptr) throw std::bad_alloc();
    ::madvise(memory, RoundedUp(bytes), MADV_HUGEPAGE);  // only a hint
    return static_cast<T*>(memory);
  }

  void deallocate(T* pointer, std::size_t count) {
    if (count * sizeof(T) < kHugePage) {
      std::allocator<T>().deallocate(pointer, count);
    } else {
      std::free(pointer);
    }
  }

  template <typename U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }

 private:
  static std::size_t RoundedUp(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
  }
};

using PixelBuffer = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

}  // namespace picture
