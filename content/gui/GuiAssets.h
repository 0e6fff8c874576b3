#pragma once
// The shared GUI resources: the skin "MainGui" (the pause and garage button
// styles) and the pictures of the driving controls, registered as named
// assets. Call once at start-up, before any scene loads.
namespace content {

void registerGuiAssets();

// Names of the control pictures.
inline constexpr const char* kPictureLightsOff = "img/break0";
inline constexpr const char* kPictureLightsOn = "img/break1";
inline constexpr const char* kPictureThrottlePad = "img/padThrottle";
inline constexpr const char* kPictureSteeringPad = "img/padSteer";
inline constexpr const char* kPictureSteeringWheel = "img/steerWheel";
inline constexpr const char* kPictureFade = "img/fade";

}  // namespace content
