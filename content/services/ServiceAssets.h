#pragma once
// The persistent service objects every scene makes sure of: the shared click
// sound, the analytics client, the cross-promotion manager, the advert hooks.
namespace content {
void registerServiceAssets();
}
