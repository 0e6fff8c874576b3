#pragma once
// The player's language and the one table of on-screen texts (TextList.h).
// Scene builders read a text when they build, behaviours when they show it;
// a language change therefore reaches every scene built afterwards, and the
// menu rebuilds its own screens at once.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/core/TextList.h"

enum class TextId : int {
#define GAME_TEXT_ENUM(id, zh, en) id,
    GAME_TEXT_LIST(GAME_TEXT_ENUM)
#undef GAME_TEXT_ENUM
};

namespace texts {

enum class Language { Chinese, English };

inline constexpr std::size_t kCount = 0
#define GAME_TEXT_COUNT(id, zh, en) +1
    GAME_TEXT_LIST(GAME_TEXT_COUNT)
#undef GAME_TEXT_COUNT
    ;

// Chinese for a tag starting with "zh" ("zh_CN.UTF-8", "zh_TW", "zh"), English for any other.
Language LanguageFromTag(std::string_view systemTag);
// The profile's spelling of a language ("zh", "en") and back; an unknown code gives false.
const char* LanguageCode(Language language);
bool LanguageFromCode(std::string_view code, Language& out);
// The start-up rule: the profile's choice when it holds a known one, else the system's.
Language StartLanguage(std::string_view profileValue, std::string_view systemTag);

// Until start-up sets it the language is Chinese, so a program that never
// chooses (the tests) reads the texts the game was written in.
Language Current();
void SetLanguage(Language language);
// Sets the language from the saved profile, falling back to the system's tag.
void LoadLanguage(std::string_view systemTag);
// The player's choice: applied and kept in the profile.
void ChooseLanguage(Language language);

// The current language's text; never null.
const char* Get(TextId id);
// The text of a given language, whatever the current one is.
const char* In(Language language, TextId id);
// The current text with "{0}", "{1}" … replaced by the values, in order.
std::string Format(TextId id, std::initializer_list<std::string_view> values);

}  // namespace texts

// The short form every builder and behaviour uses.
inline const char* tr(TextId id) { return texts::Get(id); }
