#pragma once
// The named assets of the patrol loop: the screen fade "Fade", the
// dispatcher's sounds and the offer panel's pictures. Call once at start-up,
// before any scene loads; the builders below register them when it was not.
namespace content {

void registerMissionAssets();
// Registers them unless that was done already (keeps loaded ones).
void ensureMissionAssets();

inline constexpr const char* kFadeAsset = "Fade";
inline constexpr const char* kSoundDispatchCall = "snd/dispatch-call";
inline constexpr const char* kSoundDispatchEnd = "snd/dispatch-end";
inline constexpr const char* kSoundTypewriter = "snd/typewriter";
inline constexpr const char* kPictureRoundedPanel = "img/rounded-panel";
inline constexpr const char* kPictureCoin = "img/coin";
inline constexpr const char* kPictureSiren = "img/siren";
inline constexpr const char* kPictureSuspectLeft = "img/suspect-left";
inline constexpr const char* kPictureSuspectBadge = "img/suspect-badge";
inline constexpr const char* kPictureSuspectRight = "img/suspect-right";

// Pixels kept unstretched at each side of the rounded panel when sliced.
inline constexpr int kRoundedPanelBorder = 16;

}  // namespace content
