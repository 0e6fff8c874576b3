#include "content/missions/PatrolCalls.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "content/scenarios/ScenarioPlans.h"

namespace content {

namespace {

using Type = Config::MissionType;

// One go-to incident: its heading, its call with the district named, and the reward's base.
struct Incident {
    const char* title;
    const char* before;  // text before the district's name
    const char* after;   // text after it
};
constexpr Incident kIncidents[] = {
    {"交通事故", "", "路口发生交通事故，有人受伤，请立即赶往现场维持秩序。"},
    {"珠宝店警报", "", "一家珠宝店的警报响了，请尽快赶到现场查看情况。"},
    {"支援同事", "在", "巡逻的同事请求支援，请马上前往汇合地点。"},
    {"走失儿童", "有市民在", "报告走失儿童，请前往现场协助寻找。"},
    {"火灾现场", "", "一栋楼房起火，消防车还在路上，请先去疏散群众。"},
    {"聚众斗殴", "", "有人聚众斗殴，请立即前往制止。"},
};
constexpr std::size_t kGoToCalls = std::size(kIncidents);

struct Escort {
    const char* title;
    const char* message;
    const char* objective;
    int coins;
};
constexpr Escort kEscorts[] = {
    {"护送任务 : 运钞车", "一辆运钞车要穿过城区，请紧跟在它后面，别让它离开你的视线。", "护送<color=orange>运钞车</color>", 1000},
    {"护送任务 : 救护车", "救护车正把伤员送往医院，请一路跟随护送，保持距离。", "护送<color=orange>救护车</color>", 900},
    {"护送任务 : 证人", "重要证人正被送往法院，请全程护送，确保他的安全。", "护送<color=orange>证人车辆</color>", 1000},
};

constexpr const char* kStraightNames[] = {"环路南段", "东大道", "南部公路"};

struct Arrest {
    const char* title;
    float seconds;
};
constexpr Arrest kArrests[] = {
    {"紧急拦截 : 嫌疑车辆", 120},
    {"追捕逃犯 : 市中心", 150},
    {"可疑车辆 : 巡逻区域", 120},
    {"报警电话 : 车辆违法", 150},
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
        const char* chinese;
    };
    static const Name names[] = {{"Centre", "市中心"},     {"North-East", "东北区"}, {"North-West", "西北区"},
                                 {"South-East", "东南区"}, {"South-West", "西南区"}, {"North Bank", "北岸"},
                                 {"Suburbs", "郊区"},      {"Riverside", "河畔"},    {"Countryside", "乡村"}};
    for (const Name& n : names)
        if (district == n.key) return n.chinese;
    return "城区";
}

const std::vector<ArrestCauseEntry>& arrestCauses() {
    static const std::vector<ArrestCauseEntry> causes = {
        {"超速", {1.f, 0.55f, 0.05f, 1}},     {"闯红灯", {1.f, 0.1f, 0.1f, 1}},    {"抢劫", {0.75f, 0.2f, 1.f, 1}},
        {"肇事逃逸", {1.f, 0.1f, 0.55f, 1}},  {"酒后驾驶", {1.f, 0.85f, 0.1f, 1}}, {"盗窃车辆", {0.15f, 0.45f, 1.f, 1}},
        {"危险驾驶", {1.f, 0.35f, 0.2f, 1}},  {"无证驾驶", {0.1f, 0.9f, 1.f, 1}},
    };
    return causes;
}

std::vector<PatrolCall> patrolCalls(const city::CityLayout& city) {
    std::vector<PatrolCall> calls;
    const city::CityPlaces& places = city.places;

    // Arrests: the suspect is whichever traffic car is ahead of the player when the call comes.
    for (const Arrest& a : kArrests) {
        PatrolCall c = call(Type::Arrest, city.cityCenter, 0);
        c.title = a.title;
        c.objective = "拦截<color=orange>嫌疑车辆</color>";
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
        c.title = std::string(incident.title) + " : " + district;
        c.objective = "赶到<color=orange>" + district + "</color>现场";
        c.message = std::string(incident.before) + district + incident.after;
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
        c.title = "警校考核 : 锥桶赛道";
        c.objective = "通过所有<color=orange>检查点</color>";
        c.message = "停车场里摆好了锥桶赛道，请按顺序通过所有检查点，别撞倒锥桶。";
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
        c.title = e.title;
        c.objective = e.objective;
        c.message = e.message;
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
        c.title = std::string("极速测试 : ") + kStraightNames[i];
        // The goal its scenario sets for this straight's length.
        const std::string goal = std::to_string(int(speedGoalFor(s.length))) + " km/h";
        c.objective = "达到 <color=orange>" + goal + "</color>";
        c.message = "这段路已经封闭。在时间结束前把你的警车加速到 " + goal + "！";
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
