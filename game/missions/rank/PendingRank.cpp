// Placeholder bodies so the game links while the rank and dashboard work fills these classes in.
// Deleted as soon as the real bodies land; never shipped.
#include "game/missions/rank/MissionsGui.h"
#include "game/missions/rank/StarsMain.h"
#include "game/missions/rank/StarsOne.h"
#include "game/missions/rank/FindBonus.h"
#include "game/missions/rank/Achievement.h"
#include "game/ui/ToolBoard.h"
#include <memory>
void MissionsGui::Awake() { }
void MissionsGui::Start() { }
void MissionsGui::showMissions(bool isShow) { }
void StarsMain::Awake() { }
void StarsMain::Update() { }
void StarsMain::ActiveAllStars(bool yes) { }
void StarsMain::GetOneMore(const eng::Vec3& pos) { }
void StarsOne::Start() { }
void StarsOne::OnTriggerEnter(eng::Collider& other) { }
void FindBonus::Start() { }
Achievement::Achievement() {}
void Achievement::Start() { }
void Achievement::OnDestroy() { }
void Achievement::RetourBT() { }
void Achievement::GarageBT() { }
void ToolBoard::Awake() { }
void ToolBoard::Start() { }
void ToolBoard::Update() { }
void ToolBoard::OnGUI() { }
void ToolBoard::OnDisable() { }
void ToolSpeed::Start() { }
void ToolSpeed::OnGUI() { }
