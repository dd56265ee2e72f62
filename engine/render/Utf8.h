#pragma once
#include <string>
#include <string_view>

namespace uf {

// UTF-8 text into code points; a malformed or overlong sequence reads as U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace uf
