// Room for large answer texts. A large answer is written into fresh memory, and where a page
// fault is costly (virtual machines) faulting that memory in 4 KiB pages costs more than
// writing the text; such buffers ask the kernel for transparent huge pages instead.
#pragma once

#include <cstddef>
#include <string>

namespace morvel {

// text.reserve(capacity); a large buffer is advised to use huge pages.
void reserve_text(std::string& text, std::size_t capacity);

// Room for at least `more` bytes past the end, growing by doubling through reserve_text.
inline void ensure_room(std::string& text, std::size_t more) {
  if (text.capacity() - text.size() >= more) return;
  const std::size_t doubled = text.capacity() * 2;
  reserve_text(text, doubled > text.size() + more ? doubled : text.size() + more);
}

}  // namespace morvel
