#pragma once
// The city's dialogs: "GuiManager" with the dialog manager, the shared dialog
// canvas (which saves the driving totals whenever it shows) and its panels
// "LoadingMissionBox", "WinBox", "LostBox", "PauseBox", "PauseLowFps" and
// "MissionsBox", every button bound to the game's operations. Build it in
// the city after the driving controls, the quality manager ("Fps") and the
// offer panel, whose objects its behaviours look up.
namespace content {

void buildDialogs();
// Named assets the dialogs create at run time: "LoadingAds" and the win
// dialog's coin burst "AddCoinsObj". buildDialogs registers them too, so
// calling this first is optional.
void registerDialogAssets();

}  // namespace content
