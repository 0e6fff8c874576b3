#pragma once
// The screens of the main menu, each built under the menu's canvas and
// wired to the menu controller's fields and operations.
class Menu46;
namespace eng {
class GameObject;
}

namespace content::menuscreens {

eng::GameObject* buildMainScreen(eng::GameObject* root, Menu46* menu);
eng::GameObject* buildOptionScreen(eng::GameObject* root, Menu46* menu);
eng::GameObject* buildAboutScreen(eng::GameObject* root, Menu46* menu);
eng::GameObject* buildStoryModeScreen(eng::GameObject* root, Menu46* menu);
eng::GameObject* buildAdsScreen(eng::GameObject* root);
eng::GameObject* buildLoadingScreen(eng::GameObject* root, Menu46* menu);
// Shown while the menu's quit screen is up: quit, or back to the main screen.
eng::GameObject* buildQuitQuestion(eng::GameObject* root, Menu46* menu);

}  // namespace content::menuscreens
