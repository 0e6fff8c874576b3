/*
 * Forwards a value to a scene part when the part exists and otherwise does nothing.
 */
#include "game/missions/dialogs/DialogParts.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/retained/Image.h"
#include "engine/ui/retained/Text.h"

namespace dialog {

void SetShown(eng::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void SetText(eng::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetPicture(eng::ui::Image* image, std::shared_ptr<eng::ui::Sprite> sprite) {
    if (!image) return;
    // The null test must come before the move, which leaves the sprite pointer empty.
    image->setEnabled(sprite != nullptr);
    image->sprite = std::move(sprite);
}

void Play(eng::AudioSource* sound) {
    if (sound) sound->Play();
}

}  // namespace dialog
