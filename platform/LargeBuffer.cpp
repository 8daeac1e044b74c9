#include "platform/LargeBuffer.h"

#include <cstdint>

#include <sys/mman.h>

void Advise_Large_Buffer(void* data, std::size_t size) {
  constexpr std::size_t Worth = std::size_t(4) << 20;
  if (!data || size < Worth) return;
  // Only the whole pages inside the buffer: its allocator may have placed other data around it.
  constexpr std::uintptr_t Page = 4096;
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + Page - 1) & ~(Page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(Page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
