/*
 * Polls the ground layer at the player's car on each physics step of play and calls the course's
 * TouchCone when it equals grassLayer. The call repeats on each step the car stays there while
 * Step is stepInGame.
 */
#include "game/missions/scenarios/GrassTouched.h"

#include "game/core/Config.h"
#include "game/missions/scenarios/CheckMain.h"
#include "game/missions/scenarios/MissionScript.h"
#include "game/missions/scenarios/ScenarioPanel.h"
#include "game/vehicle/CarPhysics.h"

void GrassTouched::Awake() {
    if (!myCheckmain) myCheckmain = scenario::missionScriptFor<CheckMain>(gameObject());
}

bool GrassTouched::onGrass() const {
    CarPhysics* car = scenario::playerCar();
    if (!car) return false;
    return car->myTerrainTexture.GetTextureID(car->transform().position()) == grassLayer;
}

void GrassTouched::FixedUpdate() {
    if (Config::Step != Config::stepInGame) return;
    if (CheckMain* course = myCheckmain.get(); course && onGrass()) course->TouchCone();
}
