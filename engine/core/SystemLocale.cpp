#include "engine/core/SystemLocale.h"

#include <cstdlib>

namespace eng {

std::string systemLanguageTag() {
    // An empty variable counts as unset, as setlocale() treats it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace eng
