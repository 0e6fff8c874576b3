#pragma once
// UTF-8 helpers. Malformed bytes decode as U+FFFD one byte at a time, so a
// damaged string still shows and never reads past its end. Lengths that the
// game counts as a managed string would (typing effects) are in UTF-16 code
// units: one per character of the basic plane, two for the rest.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at s[i] and moves i past it.
char32_t next(std::string_view s, std::size_t& i);
std::u32string decode(std::string_view s);
void append(std::string& out, char32_t cp);
std::size_t utf16Length(std::string_view s);
// The longest prefix of whole characters that fits in `units` UTF-16 code
// units (a character outside the basic plane is never cut in half).
std::string_view utf16Prefix(std::string_view s, std::size_t units);

}  // namespace eng::utf8
