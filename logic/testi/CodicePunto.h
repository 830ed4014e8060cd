#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// The code point at the start of testo (not empty) and its length in bytes; −1 and
// length 1 for a byte that does not start a well-formed UTF-8 sequence (overlong forms,
// surrogates and values past U+10FFFF included).
std::pair<std::int32_t, std::size_t> CodicePunto(std::string_view testo);
