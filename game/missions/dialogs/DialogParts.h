#pragma once
// Small null-safe setters the dialogs share: a dialog's scene parts are set
// in the scene and any may be left out.
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace eng {
class AudioSource;
namespace ui {
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

namespace dialog {

void SetShown(eng::GameObject* part, bool shown);
void SetText(eng::ui::Text* text, const std::string& value);
// A picture without a sprite would draw as a plain square: hidden instead.
void SetPicture(eng::ui::Image* image, std::shared_ptr<eng::ui::Sprite> sprite);
void Play(eng::AudioSource* sound);

}  // namespace dialog
