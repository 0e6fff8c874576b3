#pragma once
// The process-wide game state. Every behaviour reads and writes these fields
// directly; nothing observes them, readers poll every frame. Initial values
// are set once per process; loading a scene does not reset them.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace eng {
class GUISkin;
}

class MyPlayerManager;
class ManageMission;
class Patrolia;
class OneRMission;
class Toast;

// One list of (type, name, initial value) so the declarations and the reset
// used by tests can never disagree.
#define CONFIG_FIELDS(X)                                                              \
    X(bool, DEBUG, false)                                                             \
    X(std::string, BundleID, GAME_BUNDLE_ID)                                          \
    X(int, COINS, 0)                                                                  \
    X(int, RANK, -1)                                                                  \
    X(int, CAR, 0)                                                                    \
    X(eng::Color, COLORSMOKE, eng::Color(0, 0, 0, 0))                                 \
    X(int, TIRE, 0)                                                                   \
    X(int, RENDERER, 0)                                                               \
    X(bool, MODE_DRIFT, false)                                                        \
    X(bool, DirectStartGame, false)                                                   \
    X(float, DistanceKM, 0.f)                                                         \
    X(float, MaxSpeed, 0.f)                                                           \
    X(eng::Vec3, ForcePositionCopter, eng::Vec3(0, 0, 0))                             \
    X(eng::Quat, ForceRotationCopter, eng::Quat(1, 0, 0, 0))                          \
    X(eng::Ref<MyPlayerManager>, MyPlayer, {})                                        \
    X(eng::Ref<eng::GameObject>, AllControl, {})                                      \
    X(bool, checkLowFps, true)                                                        \
    X(bool, isInitailzed, false)                                                      \
    X(int, nbMissionMenu, 0)                                                          \
    X(int, nbMissionJouer, 0)                                                         \
    X(int, nbMissionRefuel, 0)                                                        \
    X(eng::Ref<ManageMission>, myMissionManager, {})                                  \
    X(eng::Ref<Patrolia>, mySkidvane, {})                                             \
    X(bool, refreshObjectQuality, false)                                              \
    X(float, refreshObjectQualityTime, 0.f)                                           \
    X(float, ObjectDistance, 0.f)                                                     \
    X(eng::Ref<Toast>, myToast, {})                                                   \
    X(bool, Tablette, false)                                                          \
    X(bool, MiniTablette, false)                                                      \
    X(bool, Mini, false)                                                              \
    X(float, FictifWidth, 800.f)                                                      \
    X(float, FictifHeight, 480.f)                                                     \
    X(float, HeightRealRatio, 480.f)                                                  \
    X(int, Quality, 0)                                                                \
    X(std::shared_ptr<eng::GUISkin>, guiskin, nullptr)                                \
    X(float, TwoPi, 6.2831855f)                                                       \
    X(float, WidthRatio, 1.f)                                                         \
    X(float, HeightRatio, 1.f)                                                        \
    X(float, screenDPI, 1.f)                                                          \
    X(std::string, failedExplication, "")                                             \
    X(bool, leftHand, false)                                                          \
    X(int, PadMode, 0)                                                                \
    X(eng::Ref<OneRMission>, currentRMISSION, {})                                     \
    X(float, AudioTime, 0.f)                                                          \
    X(int, Step, 0)                                                                   \
    X(int, LastStep, 0)                                                               \
    X(int, MissionStep, 0)                                                            \
    X(float, SpeedAdjust, 4.f)                                                        \
    X(bool, StatOnce, false)                                                          \
    X(bool, muteAll, false)                                                           \
    X(bool, muteMusic, false)                                                         \
    X(int, PubProvider, 0)                                                            \
    X(int, PubHz, 2)                                                                  \
    X(int, constLowFps, 25)

class Config {
public:
    Config() = delete;

#define CONFIG_DECLARE(type, name, initial) static inline type name = initial;
    CONFIG_FIELDS(CONFIG_DECLARE)
#undef CONFIG_DECLARE

    // Touch phases of the on-screen controls.
    static constexpr int touchNone = 0, touchDown = 1, touchMove = 2, touchUpIn = 3, touchUpOut = 4, touchUp = 5;

    // Step: which screen or phase the city is in.
    static constexpr int stepRotation = 0, stepInGame = 1, stepFin = 2, stepPause = 3, stepSlowMotion = 4,
                         stepInGameButNotReady = 5, stepFinFailed = 6, stepIntroCam = 7, stepLoadingMission = 8,
                         stepWinMission = 9, stepRefuel = 10, stepShowMissions = 11, stepPauseLowFps = 33;

    // MissionStep: free driving or the phase of a mission.
    static constexpr int mstepNone = 0, mstepLoading = 1, mstepInGame = 2, mstepEnd = 3;

    enum class MissionType : int { Arrest = 0, GoA = 1, Escort = 2, Checkpoint = 3, ReachSpeed = 4 };
    enum class ProfileType : int { Calm = 0, Quiet, Novice, Excited, Normal, Drunk, Violent, Armed, Agressive };
    enum class ArrestStatusType : int { None = 0, Wait = 1, Run = 2 };
    // Display names of the suspect profiles, by ProfileType value.
    static const char* ProfileTypeName(ProfileType p);
    static const char* ProfileTypeName(int value);

    // Puts every field back to its process-start value (tests, a new profile).
    static void ResetToInitialValues();
};
