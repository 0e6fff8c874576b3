#include "game/core/Config.h"
#include "game/core/Texts.h"

namespace {
const TextId kProfileNames[] = {TextId::ProfileCalm,   TextId::ProfileQuiet,   TextId::ProfileNovice,
                                TextId::ProfileExcited, TextId::ProfileNormal, TextId::ProfileDrunk,
                                TextId::ProfileViolent, TextId::ProfileArmed,  TextId::ProfileAggressive};
}

const char* Config::ProfileTypeName(ProfileType p) { return ProfileTypeName(static_cast<int>(p)); }

const char* Config::ProfileTypeName(int value) {
    if (value < 0 || value >= int(std::size(kProfileNames))) return "";
    return tr(kProfileNames[value]);
}

void Config::ResetToInitialValues() {
#define CONFIG_RESET(type, name, initial) name = initial;
    CONFIG_FIELDS(CONFIG_RESET)
#undef CONFIG_RESET
}
