#include "game/core/Texts.h"

#include <iterator>

#include "engine/core/Log.h"
#include "game/core/ProfileKeys.h"

namespace texts {
namespace {

struct Entry {
    const char* zh;
    const char* en;
};

constexpr Entry kTable[] = {
#define GAME_TEXT_ROW(id, zh, en) {zh, en},
    GAME_TEXT_LIST(GAME_TEXT_ROW)
#undef GAME_TEXT_ROW
};
static_assert(std::size(kTable) == kCount);

Language current = Language::Chinese;

}  // namespace

Language LanguageFromTag(std::string_view systemTag) {
    return systemTag.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
}

const char* LanguageCode(Language language) { return language == Language::Chinese ? "zh" : "en"; }

bool LanguageFromCode(std::string_view code, Language& out) {
    if (code == "zh") out = Language::Chinese;
    else if (code == "en") out = Language::English;
    else return false;
    return true;
}

Language StartLanguage(std::string_view profileValue, std::string_view systemTag) {
    Language chosen;
    if (LanguageFromCode(profileValue, chosen)) return chosen;
    // A damaged value is said once; the system's language is a safe default and the next choice overwrites it.
    if (!profileValue.empty()) eng::logLine("Profile: unknown language \"" + std::string(profileValue) + "\", using the system's");
    return LanguageFromTag(systemTag);
}

Language Current() { return current; }
void SetLanguage(Language language) { current = language; }

void LoadLanguage(std::string_view systemTag) { current = StartLanguage(profile::Get(profile::language), systemTag); }

void ChooseLanguage(Language language) {
    current = language;
    profile::Set(profile::language, LanguageCode(language));
}

const char* In(Language language, TextId id) {
    const auto i = static_cast<std::size_t>(id);
    if (i >= kCount) return "";
    return language == Language::Chinese ? kTable[i].zh : kTable[i].en;
}

const char* Get(TextId id) { return In(current, id); }

std::string Format(TextId id, std::initializer_list<std::string_view> values) {
    const std::string_view text = Get(id);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "{n}" with a single digit n; anything else is copied as it is.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
            const auto n = std::size_t(text[i + 1] - '0');
            if (n < values.size()) out += *(values.begin() + n);
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace texts
