#pragma once
// The language the user's session asks programs to speak.
#include <string>

namespace eng {

// The messages locale as POSIX resolves it: LC_ALL, else LC_MESSAGES, else
// LANG ("zh_CN.UTF-8", "en_GB", "C"); empty when none is set.
std::string systemLanguageTag();

}  // namespace eng
