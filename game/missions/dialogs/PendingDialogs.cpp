// Placeholder bodies so the game links while the dialogs work fills these classes in.
// Deleted as soon as the real bodies land; never shipped.
#include "game/missions/dialogs/ManageDialog.h"
#include "game/missions/dialogs/LoadingMissionGui.h"
#include "game/missions/dialogs/WinGui.h"
#include "game/missions/dialogs/LostGui.h"
#include "game/missions/dialogs/PauseGui.h"
#include <memory>
// Gives the dialog classes empty bodies, so that calls to them link and return at once without
// changing any state. No partner is looked up, no callback is registered and no step, time scale
// or balance is touched. A program may define each function only once, so a body here has to go
// when another definition of the same function is linked.
ManageDialog::ManageDialog() {}
void ManageDialog::Awake() { }
void ManageDialog::showPause(bool yes) { }
void ManageDialog::showLoadingMission(bool yes) { }
void ManageDialog::showWin(bool yes) { }
void ManageDialog::showLost(bool yes) { }
void ManageDialog::showPauseLowFps(bool yes) { }
void ManageDialog::showMissions(bool yes) { }
void ManageDialog::showAchievement() { }
void ManageDialog::ShowAchievmentNow() { }
void ManageDialog::hideAchievment() { }
void ManageDialog::showOnly(eng::GameObject* panel, bool yes) { }
LoadingMissionGui::LoadingMissionGui() {}
void LoadingMissionGui::Awake() { }
void LoadingMissionGui::Update() { }
void LoadingMissionGui::showLoadingMission(bool yes, int type) { }
void LoadingMissionGui::ShowInt() { }
// With an empty constructor no name is registered for Invoke, and with an empty showWin none is
// scheduled. The private payout helpers need no body as long as nothing here calls them.
WinGui::WinGui() {}
void WinGui::Awake() { }
void WinGui::Update() { }
void WinGui::showWin(bool yes) { }
void WinGui::ShowWinDialog() { }
void WinGui::ShowAddCoins() { }
void WinGui::LaunchCoinAnim() { }
void WinGui::ShowRank() { }
void WinGui::ShowNewRank() { }
void WinGui::ShowNewRankEffect() { }
void WinGui::ShowInt() { }
void WinGui::OnClickRetryMission() { }
LostGui::LostGui() {}
void LostGui::Awake() { }
void LostGui::showLost(bool yes) { }
void LostGui::ShowLostDialog() { }
void LostGui::onClick_Home() { }
void LostGui::ShowInt() { }
void LostGui::OnClickRetryMission() { }
// askForPause leaves Config::Step alone here, so the game keeps running when a pause is asked for.
void PauseGui::Awake() { }
void PauseGui::askForPause() { }
void PauseGui::InitPauseDiag() { }
void PauseGui::onClick_Resume() { }
void PauseGui::onClick_RetryingMission() { }
void PauseGui::onClick_Retry() { }
void PauseGui::onClick_Garage() { }
void PauseGui::onClick_Home() { }
void PauseGui::onClick_ControlGyro() { }
void PauseGui::onClick_ControlButton() { }
void PauseGui::onClick_ControlWheel() { }
void PauseGui::onClickOptionLefthand() { }
void PauseGui::onClick_Quality() { }
