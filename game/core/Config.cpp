#include "game/core/Config.h"

namespace {
const char* const kProfileNames[] = {"冷静", "安静", "新手", "兴奋", "正常", "醉酒", "暴力", "武装", "好斗"};
}

const char* Config::ProfileTypeName(ProfileType p) { return ProfileTypeName(static_cast<int>(p)); }

const char* Config::ProfileTypeName(int value) {
    if (value < 0 || value >= int(std::size(kProfileNames))) return "";
    return kProfileNames[value];
}

void Config::ResetToInitialValues() {
#define CONFIG_RESET(type, name, initial) name = initial;
    CONFIG_FIELDS(CONFIG_RESET)
#undef CONFIG_RESET
}
