#include "content/trafficcars/TrafficCarModel.h"

namespace content {

namespace {

using C = eng::Color;

const std::vector<TrafficCarModel>& table() {
    static const std::vector<TrafficCarModel> models = {
        {"Saloon", TrafficCarShape::Saloon, 4.6f, 1.8f, 0.28f, 0.92f, 1.45f, 0.85f, -1.15f,
         0.32f, 0.22f, 1.4f, -1.35f, 0.78f, 1350, 13, true,
         {C(0.72f, 0.74f, 0.77f), C(0.1f, 0.16f, 0.38f), C(0.62f, 0.06f, 0.07f), C(0.08f, 0.08f, 0.09f), C(0.93f, 0.93f, 0.9f)}},
        {"Hatchback", TrafficCarShape::Hatchback, 3.9f, 1.72f, 0.26f, 0.9f, 1.48f, 0.7f, -1.75f,
         0.3f, 0.2f, 1.2f, -1.2f, 0.74f, 1100, 12, true,
         {C(0.85f, 0.2f, 0.12f), C(0.2f, 0.5f, 0.25f), C(0.95f, 0.78f, 0.2f), C(0.45f, 0.66f, 0.86f)}},
        {"Taxi", TrafficCarShape::Taxi, 4.6f, 1.8f, 0.28f, 0.92f, 1.45f, 0.85f, -1.15f,
         0.32f, 0.22f, 1.4f, -1.35f, 0.78f, 1350, 13, true,
         {C(0.98f, 0.78f, 0.08f)}},
        {"Van", TrafficCarShape::Van, 4.9f, 1.95f, 0.32f, 1.05f, 2.15f, 1.3f, -2.4f,
         0.34f, 0.24f, 1.55f, -1.6f, 0.84f, 1900, 12, true,
         {C(0.94f, 0.94f, 0.92f), C(0.55f, 0.57f, 0.6f), C(0.16f, 0.32f, 0.2f)}},
        {"Pickup", TrafficCarShape::Pickup, 5.1f, 1.9f, 0.4f, 1.08f, 1.78f, 1.05f, -0.35f,
         0.38f, 0.26f, 1.6f, -1.6f, 0.82f, 1800, 12, true,
         {C(0.45f, 0.07f, 0.08f), C(0.12f, 0.17f, 0.3f), C(0.78f, 0.72f, 0.58f)}},
        {"Bus", TrafficCarShape::Bus, 10.5f, 2.5f, 0.38f, 1.25f, 3.05f, 5.0f, -5.05f,
         0.48f, 0.3f, 3.6f, -3.3f, 1.05f, 4500, 11, false,
         {C(0.9f, 0.45f, 0.08f), C(0.16f, 0.45f, 0.3f)}},
    };
    return models;
}

}  // namespace

std::span<const TrafficCarModel> trafficCarModels() { return table(); }

const TrafficCarModel* findTrafficCarModel(std::string_view name) {
    for (const TrafficCarModel& m : table())
        if (name == m.name) return &m;
    return nullptr;
}

}  // namespace content
