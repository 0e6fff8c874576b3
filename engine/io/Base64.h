#pragma once
// Base64 with the standard alphabet and '=' padding, for binary state kept in
// text stores. Decoding is strict: anything an encoder would not have produced
// (stray characters, missing padding, non-zero spare bits) is refused, so one
// text always means one byte string.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::string base64Encode(std::span<const std::uint8_t> bytes);
std::string base64Encode(std::string_view bytes);
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace eng
