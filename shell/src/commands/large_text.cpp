#include "commands/large_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace morvel {
namespace {

// Below this the buffer is small enough to come from the heap's own pages.
constexpr std::size_t kLargeBytes = std::size_t{8} << 20;

}  // namespace

void reserve_text(std::string& text, std::size_t capacity) {
  text.reserve(capacity);
  if (text.capacity() < kLargeBytes) return;
  // Only the whole pages inside the buffer; the advice is a hint, its failure harmless.
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = (begin + text.capacity()) / page * page;
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace morvel
