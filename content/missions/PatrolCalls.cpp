#include "content/missions/PatrolCalls.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "content/scenarios/ScenarioPlans.h"
#include "game/core/Texts.h"

namespace content {

namespace {

using Type = Config::MissionType;

// One go-to incident: its heading and its call, which names the district.
struct Incident {
    TextId title;
    TextId call;
};
constexpr Incident kIncidents[] = {
    {TextId::IncidentAccident, TextId::IncidentAccidentCall}, {TextId::IncidentJeweller, TextId::IncidentJewellerCall},
    {TextId::IncidentBackup, TextId::IncidentBackupCall},     {TextId::IncidentLostChild, TextId::IncidentLostChildCall},
    {TextId::IncidentFire, TextId::IncidentFireCall},         {TextId::IncidentBrawl, TextId::IncidentBrawlCall},
};
constexpr std::size_t kGoToCalls = std::size(kIncidents);

struct Escort {
    TextId title;
    TextId message;
    TextId objective;
    int coins;
};
constexpr Escort kEscorts[] = {
    {TextId::EscortCashTitle, TextId::EscortCashCall, TextId::EscortCashGoal, 1000},
    {TextId::EscortAmbulanceTitle, TextId::EscortAmbulanceCall, TextId::EscortAmbulanceGoal, 900},
    {TextId::EscortWitnessTitle, TextId::EscortWitnessCall, TextId::EscortWitnessGoal, 1000},
};

constexpr TextId kStraightNames[] = {TextId::StraightRingSouth, TextId::StraightEastAvenue, TextId::StraightSouthHighway};

struct Arrest {
    TextId title;
    float seconds;
};
constexpr Arrest kArrests[] = {
    {TextId::ArrestInterceptTitle, 120},
    {TextId::ArrestFugitiveTitle, 150},
    {TextId::ArrestSuspiciousTitle, 120},
    {TextId::ArrestOffenceTitle, 150},
};

int roundTo50(float v) { return int(std::lround(v / 50.f)) * 50; }

PatrolCall call(Type type, const eng::Vec3& at, float yaw) {
    PatrolCall c;
    c.type = type;
    c.position = at;
    c.yaw = yaw;
    return c;
}

}  // namespace

std::string districtName(const std::string& district) {
    struct Name {
        const char* key;
        TextId shown;
    };
    static const Name names[] = {{"Centre", TextId::DistrictCentre},         {"North-East", TextId::DistrictNorthEast},
                                 {"North-West", TextId::DistrictNorthWest},  {"South-East", TextId::DistrictSouthEast},
                                 {"South-West", TextId::DistrictSouthWest},  {"North Bank", TextId::DistrictNorthBank},
                                 {"Suburbs", TextId::DistrictSuburbs},       {"Riverside", TextId::DistrictRiverside},
                                 {"Countryside", TextId::DistrictCountryside}};
    for (const Name& n : names)
        if (district == n.key) return tr(n.shown);
    return tr(TextId::DistrictTown);
}

const std::vector<ArrestCauseEntry>& arrestCauses() {
    struct Cause {
        TextId text;
        eng::Color beacon;
    };
    static const Cause causes[] = {
        {TextId::CauseSpeeding, {1.f, 0.55f, 0.05f, 1}},   {TextId::CauseRedLight, {1.f, 0.1f, 0.1f, 1}},
        {TextId::CauseRobbery, {0.75f, 0.2f, 1.f, 1}},     {TextId::CauseHitAndRun, {1.f, 0.1f, 0.55f, 1}},
        {TextId::CauseDrunkDriving, {1.f, 0.85f, 0.1f, 1}}, {TextId::CauseCarTheft, {0.15f, 0.45f, 1.f, 1}},
        {TextId::CauseDangerous, {1.f, 0.35f, 0.2f, 1}},   {TextId::CauseNoLicence, {0.1f, 0.9f, 1.f, 1}},
    };
    // Rebuilt when the language changed, so the next city's calls name their causes in it.
    static std::vector<ArrestCauseEntry> shown;
    static texts::Language shownIn = texts::Language::Chinese;
    if (shown.empty() || shownIn != texts::Current()) {
        shown.clear();
        for (const Cause& c : causes) shown.push_back({tr(c.text), c.beacon});
        shownIn = texts::Current();
    }
    return shown;
}

std::vector<PatrolCall> patrolCalls(const city::CityLayout& city) {
    std::vector<PatrolCall> calls;
    const city::CityPlaces& places = city.places;

    // Arrests: the suspect is whichever traffic car is ahead of the player when the call comes.
    for (const Arrest& a : kArrests) {
        PatrolCall c = call(Type::Arrest, city.cityCenter, 0);
        c.title = tr(a.title);
        c.objective = tr(TextId::ArrestObjective);
        c.timeleft = a.seconds;
        c.prefab = kArrestScenario;
        calls.push_back(c);
    }
    // Go-to calls pay more the farther from the centre they are.
    for (std::size_t i = 0; i < places.goToTargets.size() && i < kGoToCalls; ++i) {
        const city::GoToTarget& t = places.goToTargets[i];
        const std::string district = districtName(t.district);
        const Incident& incident = kIncidents[i];
        PatrolCall c = call(Type::GoA, t.position, 0);
        c.title = texts::Format(TextId::CallTitleAt, {tr(incident.title), district});
        c.objective = texts::Format(TextId::GoToObjective, {district});
        c.message = texts::Format(incident.call, {district});
        const float fromCentre = glm::length(eng::Vec2(t.position.x - city.cityCenter.x, t.position.z - city.cityCenter.z));
        c.coins = std::clamp(roundTo50(400.f + fromCentre * 0.35f), 400, 900);
        c.timeleft = 60;
        c.onMap = true;
        c.prefab = kGoToScenarios + int(i);
        calls.push_back(c);
    }
    for (std::size_t i = 0; i < places.coneCourses.size(); ++i) {
        const city::ConeCourse& course = places.coneCourses[i];
        PatrolCall c = call(Type::Checkpoint, course.start.position, course.start.yawDegrees);
        c.title = tr(TextId::ConeCourseTitle);
        c.objective = tr(TextId::ConeCourseObjective);
        c.message = tr(TextId::ConeCourseCall);
        c.coins = 700;
        c.speedCap = 90;  // a slalom between cones 11 m apart
        c.timeleft = 90;
        c.onMap = true;
        c.prefab = kConeScenarios + int(i);
        calls.push_back(c);
    }
    for (std::size_t i = 0; i < places.escortRoutes.size() && i < std::size(kEscorts); ++i) {
        const city::EscortRoute& route = places.escortRoutes[i];
        const Escort& e = kEscorts[i];
        PatrolCall c = call(Type::Escort, route.start.position, route.start.yawDegrees);
        c.title = tr(e.title);
        c.objective = tr(e.objective);
        c.message = tr(e.message);
        c.coins = e.coins;
        c.traffic = false;  // the escorted car has the lanes to itself
        c.timeleft = 180;
        c.onMap = true;
        c.prefab = kEscortScenarios + int(i);
        calls.push_back(c);
    }
    for (std::size_t i = 0; i < places.speedStraights.size() && i < std::size(kStraightNames); ++i) {
        const city::SpeedStraight& s = places.speedStraights[i];
        PatrolCall c = call(Type::ReachSpeed, s.start.position, s.start.yawDegrees);
        c.title = texts::Format(TextId::SpeedTestTitle, {tr(kStraightNames[i])});
        // The goal its scenario sets for this straight's length.
        const std::string goal = std::to_string(int(speedGoalFor(s.length))) + " km/h";
        c.objective = texts::Format(TextId::SpeedObjective, {goal});
        c.message = texts::Format(TextId::SpeedCall, {goal});
        c.coins = 600;
        c.traffic = false;  // nothing in the way on a closed road
        c.speedCap = 300;   // the car's own cap would stop it short of the goal
        c.timeleft = 40;
        c.onMap = true;
        c.prefab = kSpeedScenarios + int(i);
        calls.push_back(c);
    }
    for (std::size_t i = 0; i < calls.size(); ++i) calls[i].id = int(i) + 1;
    return calls;
}

std::vector<int> patrolOrder(const std::vector<PatrolCall>& calls) {
    std::vector<int> arrests;
    std::vector<std::vector<int>> others(5);  // by type
    for (const PatrolCall& c : calls) {
        if (c.type == Type::Arrest)
            arrests.push_back(c.id);
        else
            others[std::size_t(c.type)].push_back(c.id);
    }
    // The other types take turns, go-to calls twice as often as each of the rest.
    const Type turns[] = {Type::GoA, Type::Checkpoint, Type::GoA, Type::Escort, Type::GoA, Type::ReachSpeed};
    std::vector<std::size_t> next(5, 0);
    std::vector<int> rest;
    for (bool added = true; added;) {
        added = false;
        for (Type t : turns) {
            auto& list = others[std::size_t(t)];
            std::size_t& k = next[std::size_t(t)];
            if (k < list.size()) {
                rest.push_back(list[k++]);
                added = true;
            }
        }
    }
    // An arrest opens the order and comes back after every two other calls.
    std::vector<int> order;
    std::size_t a = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i % 2 == 0 && !arrests.empty()) order.push_back(arrests[a++ % arrests.size()]);
        order.push_back(rest[i]);
    }
    if (order.empty())
        for (int id : arrests) order.push_back(id);
    return order;
}

}  // namespace content
