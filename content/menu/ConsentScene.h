#pragma once
// The consent screen, the game's first scene: the title over the night
// city, and on a first start the privacy dialog with its page links.
namespace content {
void buildConsentScene();
}
