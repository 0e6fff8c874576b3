// Placeholder bodies so the game links while the dispatcher work fills these classes in.
// Deleted as soon as the real bodies land; never shipped.
#include "game/missions/Patrolia.h"
#include "game/missions/CanvasMission.h"
#include "game/traffic/ArrestBeacon.h"
#include <memory>
// The empty bodies leave the fields at their header defaults: TimeToAccept stays 0 unless other
// code writes it, and offerOpen() is then false.
Patrolia::Patrolia() {}
void Patrolia::Awake() { }
void Patrolia::Start() { }
void Patrolia::Update() { }
void Patrolia::OnGUI() { }
void Patrolia::LaunchInstruction(int id) { }
void Patrolia::OnClickAcceptMission() { }
void Patrolia::OnClickRefuseMission() { }
void Patrolia::EndInstruction() { }
void Patrolia::EndMission() { }
// The empty braces value-initialise the returned pointer, so the result is null for every id and
// must be tested before use.
OneRMission* Patrolia::GetMissionFromID(int id) { return {}; }
OneRMission* Patrolia::ChoosePredefinedMission() { return {}; }
// Gives false without reading or changing the mission passed in.
bool Patrolia::InitMission(OneRMission& mission) { return false; }
// Null for every cause; no car is picked or marked.
TSSimpleCar* Patrolia::ArrestMissionInit(int cause) { return {}; }
void Patrolia::DelayShowArrestBeacon() { }
void Patrolia::ArrestMissionEnd() { }
void Patrolia::PauseTraffic(bool yes, bool setSpeedInit) { }
void Patrolia::ShowDirectWin() { }
void Patrolia::ShowDirectLose() { }
void CanvasMission::Awake() { }
void CanvasMission::Update() { }
void CanvasMission::ShowDialog(int i) { }
void CanvasMission::LaunchInstruction(bool isDebug) { }
void CanvasMission::AnalyseData() { }
void CanvasMission::SetCanvasCall911() { }
void CanvasMission::EndInstruction() { }
void CanvasMission::RefreshTimeAccept(float t) { }
void CanvasMission::RefreshTotalCoin() { }
void ArrestBeacon::InitSetTarget(eng::GameObject* t) { }
void ArrestBeacon::Show(bool yes) { }
void Patrolia::RefuseOpenOffer() {}
// By the header's contract false means no suspect is armed, so a caller cannot count on a waiting
// car here.
bool Patrolia::RearmArrest() { return false; }
