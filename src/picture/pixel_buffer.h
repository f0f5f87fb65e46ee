#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace picture {

// Allocates large pixel and file buffers on huge pages where the kernel offers
// them: faulting in a fresh buffer 4 KiB page by page costs more than decoding
// the picture into it (on this kind of virtual machine, some 50 us a page: 30 ms
// for the oak). From half a huge page on, one huge page is far cheaper than the
// 4 KiB pages it saves.
template <typename T>
class PixelAllocator {
 public:
  using value_type = T;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kHugeFrom = kHugePage / 2;

  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kHugeFrom) return std::allocator<T>().allocate(count);
    void* memory = std::aligned_alloc(kHugePage, RoundedUp(bytes));
    if (memory == nullptr) throw std::bad_alloc();
    ::madvise(memory, RoundedUp(bytes), MADV_HUGEPAGE);  // only a hint
    return static_cast<T*>(memory);
  }

  void deallocate(T* pointer, std::size_t count) {
    if (count * sizeof(T) < kHugeFrom) {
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
using FileBuffer = std::vector<std::byte, PixelAllocator<std::byte>>;

}  // namespace picture
