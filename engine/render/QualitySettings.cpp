#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {

void QualitySettings::setQualityLevel(int level, bool) {
    int last = int(kNames.size()) - 1;
    if (level < 0 || level > last) logLine("quality: level " + std::to_string(level) + " out of 0.." + std::to_string(last) + ", clamped");
    state().level = std::clamp(level, 0, last);
}

}  // namespace eng
