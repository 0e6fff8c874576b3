#pragma once
// Settings the menu reads besides the engine's hosts (settings.ini, or
// `--set menu.story_game_id=...`). Nothing has a built-in value.
#include <string_view>

namespace MenuSettings {
// Store id of the sibling game the story-mode teaser points to.
inline constexpr std::string_view storyGameId = "menu.story_game_id";
}  // namespace MenuSettings
