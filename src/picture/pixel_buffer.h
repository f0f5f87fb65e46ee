#pragma once

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define LUKOMORYE_HAS_MMAP 1
#endif

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace picture {

// Holds the start-up row of bench/results.md: large buffers cost few page
// faults. From `populated_from` bytes the pages are faulted in by one call;
// from `huge_from` bytes they are huge pages, where the kernel offers them.
template <typename T, std::size_t populated_from, std::size_t huge_from>
class LargeAllocator {
 public:
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = LargeAllocator<U, populated_from, huge_from>;
  };
  static constexpr std::size_t kPage = std::size_t{4} << 10;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U, populated_from, huge_from>&) {}

  T* allocate(std::size_t count) {
#ifdef LUKOMORYE_HAS_MMAP
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= huge_from) {
      void* memory = std::aligned_alloc(kHugePage, RoundedUp(bytes, kHugePage));
      if (memory == nullptr) throw std::bad_alloc();
      ::madvise(memory, RoundedUp(bytes, kHugePage), MADV_HUGEPAGE);  // only a hint
      return static_cast<T*>(memory);
    }
    if (bytes >= populated_from) {
      void* memory = ::mmap(nullptr, RoundedUp(bytes, kPage), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
      if (memory == MAP_FAILED) throw std::bad_alloc();
      return static_cast<T*>(memory);
    }
#endif
    return std::allocator<T>().allocate(count);
  }

  void deallocate(T* pointer, std::size_t count) {
#ifdef LUKOMORYE_HAS_MMAP
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= huge_from) {
      std::free(pointer);
      return;
    }
    if (bytes >= populated_from) {
      ::munmap(pointer, RoundedUp(bytes, kPage));
      return;
    }
#endif
    std::allocator<T>().deallocate(pointer, count);
  }

  template <typename U>
  bool operator==(const LargeAllocator<U, populated_from, huge_from>&) const {
    return true;
  }

 private:
  static std::size_t RoundedUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
  }
};

inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// A picture the window draws again at every tick is read faster from ordinary
// pages (running-cost rows), so only pictures far larger than the window go on
// huge pages.
using PixelBuffer = std::vector<std::uint32_t, LargeAllocator<std::uint32_t, kMiB, 16 * kMiB>>;
// A file is read once: from half a huge page on, one huge page is cheapest.
using FileBuffer = std::vector<std::byte, LargeAllocator<std::byte, kMiB, kMiB>>;

}  // namespace picture
