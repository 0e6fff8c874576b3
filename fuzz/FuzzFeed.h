#pragma once
// A record shaped like a real advert feed, with nested arrays and records.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/Json.h"

struct FuzzEntry {
    std::string slotid;
    std::int64_t updatetime = 0;
    bool active = false;
    std::string adurl, imgurl;
    std::vector<std::string> tags;
    static constexpr auto jsonFields() {
        return std::tuple{eng::jsonField("slotid", &FuzzEntry::slotid), eng::jsonField("updatetime", &FuzzEntry::updatetime),
                          eng::jsonField("active", &FuzzEntry::active), eng::jsonField("adurl", &FuzzEntry::adurl),
                          eng::jsonField("imgurl", &FuzzEntry::imgurl), eng::jsonField("tags", &FuzzEntry::tags)};
    }
    bool operator==(const FuzzEntry&) const = default;
};

struct FuzzMeta {
    int version = 0;
    float weight = 0;
    std::uint16_t port = 0;
    std::vector<std::vector<std::int32_t>> schedule;
    static constexpr auto jsonFields() {
        return std::tuple{eng::jsonField("version", &FuzzMeta::version), eng::jsonField("weight", &FuzzMeta::weight),
                          eng::jsonField("port", &FuzzMeta::port), eng::jsonField("schedule", &FuzzMeta::schedule)};
    }
    bool operator==(const FuzzMeta&) const = default;
};

struct FuzzFeed {
    std::vector<FuzzEntry> slots;
    std::vector<FuzzEntry> containers;
    std::optional<FuzzMeta> meta;
    double ratio = 0;
    static constexpr auto jsonFields() {
        return std::tuple{eng::jsonField("slots", &FuzzFeed::slots), eng::jsonField("containers", &FuzzFeed::containers),
                          eng::jsonField("meta", &FuzzFeed::meta), eng::jsonField("ratio", &FuzzFeed::ratio)};
    }
    bool operator==(const FuzzFeed&) const = default;
};
