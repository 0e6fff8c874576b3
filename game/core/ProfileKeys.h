#pragma once
// Every key of the saved profile, in one table: its name as stored, its type
// and the default a reader gets when it was never written. Readers and
// writers go through these so a key is spelt once. Who writes each key is
// noted beside it; "not flushed" keys reach the disk at the next flush.
#include <string>

#include "engine/io/PrefStore.h"

namespace profile {

template <class T>
struct Key {
    std::string name;
    T fallback;
};

// --- progress ------------------------------------------------------------------
inline const Key<int> coins{"coins", 0};                 // win dialog, star pickup, garage unlocks
inline const Key<int> rank{"rank", -1};                  // win and lost dialogs, star pickup
inline const Key<int> car{"car", 1};                     // garage
inline const Key<float> smokeR{"smokecolor-r", 1.f};     // smoke-colour panel
inline const Key<float> smokeG{"smokecolor-g", 1.f};
inline const Key<float> smokeB{"smokecolor-b", 1.f};
inline const Key<int> tire{"tire", 0};                   // tyre panel
inline const Key<int> renderer{"renderer", 0};           // garage, from the shown car
inline const Key<float> maxSpeed{"maxspeed", 0.f};       // UIActive
inline const Key<float> distanceKm{"distancekm", 0.f};   // UIActive
inline const Key<float> lastPosX{"lastposX", -319.f};    // UIActive
inline const Key<float> lastPosY{"lastposY", 41.f};
inline const Key<float> lastPosZ{"lastposZ", -985.f};
inline const Key<float> fuel{"fuel", 1.f};               // UIActive; dashboard on refill
inline const Key<int> currentMission{"currentmission", 0};  // dispatcher, position in the order
inline const Key<int> findStars{"findstars", 0};         // star pickup
inline const Key<int> tutorial{"tutorial", 0};           // the city's hint overlay
// --- settings ------------------------------------------------------------------
inline const Key<int> leftHand{"lefthand", 1};           // options, pause menu; not flushed
inline const Key<int> pad{"pad", 1};                     // pause menu
inline const Key<int> quality{"quality", 0};             // pause menu
inline const Key<int> muteAll{"muteall", 0};             // menu options; not flushed
inline const Key<int> muteMusic{"mutemusic", 0};
inline const Key<int> checkLowFps{"checklowfps", 0};     // slow-frame watchdog, +1 per firing
inline const Key<std::string> language{"language", ""};  // menu options: "zh" or "en"; empty follows the system
// --- shell and adverts -----------------------------------------------------------
inline const Key<int> pubProvider{"pubprovider", 0};     // main menu, statistics reply
inline const Key<int> firstLaunch{"firstlaunch", 0};     // main menu
inline const Key<std::string> secFirstLaunch{"secfirstlaunch", "0"};  // garage, first visit
inline const Key<int> alreadyRate{"already_rate", 0};    // menu and garage rating
inline const Key<int> privacyPanelOk{"Yinsi", 0};        // privacy panel; not flushed
inline const Key<int> consentGiven{"YinSi", 0};          // consent screen; not flushed (a different key: case matters)
inline const Key<std::string> advertData{"IASAdvertData", ""};  // cross-promotion manager

// --- keys with a per-item suffix ---------------------------------------------------
inline Key<int> star(int id) { return {"star-" + std::to_string(id), 0}; }            // star pickup
inline Key<int> achievement(int n) { return {"achiev" + std::to_string(n), 0}; }      // win dialog; not flushed
inline Key<int> carUnlocked(const std::string& carId) { return {"iap-" + carId, 0}; }  // garage
inline Key<int> carRenderer(const std::string& carId) { return {"renderer-" + carId, 0}; }  // paint workshop
inline Key<int> tireUnlocked(int id) { return {"iap-tire" + std::to_string(id), 0}; }
inline Key<int> smokeUnlocked(int id) { return {"iap-smokecolor" + std::to_string(id), 0}; }

inline int Get(const Key<int>& k) { return eng::Prefs::GetInt(k.name, k.fallback); }
inline float Get(const Key<float>& k) { return eng::Prefs::GetFloat(k.name, k.fallback); }
inline std::string Get(const Key<std::string>& k) { return eng::Prefs::GetString(k.name, k.fallback); }
inline void Set(const Key<int>& k, int v) { eng::Prefs::SetInt(k.name, v); }
inline void Set(const Key<float>& k, float v) { eng::Prefs::SetFloat(k.name, v); }
inline void Set(const Key<std::string>& k, const std::string& v) { eng::Prefs::SetString(k.name, v); }
inline void Flush() { eng::Prefs::Save(); }

}  // namespace profile
