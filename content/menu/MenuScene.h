#pragma once
// The main menu scene: the backdrop, the 3D showroom, every screen of the
// menu controller, the publisher's banner when the menu opens, and the music.
namespace content {
void buildMenuScene();
}
