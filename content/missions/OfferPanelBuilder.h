#pragma once
// The city's driving overlay canvas "CanvasDrift" with the offer panel
// "CanvasMission": the coin balance while driving freely and the emergency
// call card with its accept and refuse buttons; and the suspect pointer on a
// canvas of its own. Build it with the city's other canvases.
namespace content {

void buildOfferPanel();

// Object names the game and the tests look up.
inline constexpr const char* kOfferPanelCanvas = "CanvasDrift";
inline constexpr const char* kOfferPanel = "CanvasMission";
inline constexpr const char* kAcceptButton = "BtAccept";
inline constexpr const char* kRefuseButton = "BtRefuse";
inline constexpr const char* kSuspectPointerCanvas = "CanvasSuspectPointer";

}  // namespace content
