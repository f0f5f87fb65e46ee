#pragma once

// WebAssembly's mmap is malloc and a memset: nothing to gain there.
#if __has_include(<sys/mman.h>) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define LUKOMORYE_HAS_MMAP 1
#endif

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace picture {

// How a buffer of a megabyte or more gets its memory.
enum class Pages {
  kPopulated,  // ordinary pages, faulted in by one call
  kHuge,       // huge pages where the kernel offers them
};

// Holds the start-up row of bench/results.md: the oak's file and pixels cost
// a few calls instead of a page fault for every 4 KB. Where the system has no
// mmap, the standard allocator.
template <typename T, Pages pages>
class LargeAllocator {
 public:
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = LargeAllocator<U, pages>;
  };
  static constexpr std::size_t kLargeFrom = std::size_t{1} << 20;
  static constexpr std::size_t kPage = std::size_t{4} << 10;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U, pages>&) {}

  T* allocate(std::size_t count) {
#ifdef LUKOMORYE_HAS_MMAP
    const std::size_t bytes = count * sizeof(T);
    if (bytes >= kLargeFrom && pages == Pages::kHuge) {
      void* memory = std::aligned_alloc(kHugePage, RoundedUp(bytes, kHugePage));
      if (memory == nullptr) throw std::bad_alloc();
      ::madvise(memory, RoundedUp(bytes, kHugePage), MADV_HUGEPAGE);  // only a hint
      return static_cast<T*>(memory);
    }
    if (bytes >= kLargeFrom) {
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
    if (bytes >= kLargeFrom && pages == Pages::kHuge) {
      std::free(pointer);
      return;
    }
    if (bytes >= kLargeFrom) {
      ::munmap(pointer, RoundedUp(bytes, kPage));
      return;
    }
#endif
    std::allocator<T>().deallocate(pointer, count);
  }

  // What resize() adds is left as it was, not cleared: the decoder writes
  // every pixel, and a file is read over its bytes. A value given is set.
  template <typename U>
  void construct(U* pointer) noexcept {
    ::new (static_cast<void*>(pointer)) U;
  }
  template <typename U, typename... Args>
  void construct(U* pointer, Args&&... args) {
    ::new (static_cast<void*>(pointer)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const LargeAllocator<U, pages>&) const {
    return true;
  }

 private:
  static std::size_t RoundedUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
  }
};

// Pixels the window draws again at every tick are read faster from ordinary
// pages (running-cost rows).
using PixelBuffer = std::vector<std::uint32_t, LargeAllocator<std::uint32_t, Pages::kPopulated>>;
// A file is read once: one huge page is cheapest.
using FileBuffer = std::vector<std::byte, LargeAllocator<std::byte, Pages::kHuge>>;

}  // namespace picture
