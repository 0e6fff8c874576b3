#pragma once
// The main menu scene: the backdrop, the 3D showroom, every screen of the
// menu controller, the publisher's banner when the menu opens, and the music.
class Menu46;

namespace content {
// Returns the menu's controller, for the hooks the scene list gives it.
Menu46* buildMenuScene();
}
