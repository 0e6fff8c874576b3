// JSON into plain records: defaults, ignored keys, type errors with a path,
// invalid text with the parser's message, and writing back.
#include <gtest/gtest.h>

#include "engine/io/Json.h"

using namespace eng;

namespace {
struct Entry {
    std::string slotid;
    std::int64_t updatetime = 0;
    bool active = false;
    std::string adurl, imgurl;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("slotid", &Entry::slotid), jsonField("updatetime", &Entry::updatetime),
                          jsonField("active", &Entry::active), jsonField("adurl", &Entry::adurl),
                          jsonField("imgurl", &Entry::imgurl)};
    }
    bool operator==(const Entry&) const = default;
};

struct Feed {
    std::vector<Entry> slots;
    std::vector<Entry> containers;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("slots", &Feed::slots), jsonField("containers", &Feed::containers)};
    }
    bool operator==(const Feed&) const = default;
};

struct Numbers {
    int small = 0;
    std::uint8_t byte = 0;
    unsigned count = 0;
    float ratio = 0;
    double precise = 0;
    std::optional<int> maybe;
    std::vector<std::vector<int>> grid;
    int keepsDefault = -1;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("small", &Numbers::small), jsonField("byte", &Numbers::byte),
                          jsonField("count", &Numbers::count), jsonField("ratio", &Numbers::ratio),
                          jsonField("precise", &Numbers::precise), jsonField("maybe", &Numbers::maybe),
                          jsonField("grid", &Numbers::grid), jsonField("keepsDefault", &Numbers::keepsDefault)};
    }
    bool operator==(const Numbers&) const = default;
};
}  // namespace

TEST(Json, ReadsAFeedIgnoringUnknownKeysAndDefaultingMissingOnes) {
    const auto r = readJson<Feed>(R"({
        "version": 3, "extra": {"deep": [1, 2, {"x": null}]},
        "slots": [
            {"slotid": "1a", "updatetime": 1690000000123, "active": true,
             "adurl": "market://details?id=a.b", "imgurl": "https://h/uploads/adverts/x.png", "unknown": "x"},
            {"slotid": "2b"},
            {"slotid": null, "active": null}
        ]})");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.value.slots.size(), 3u);
    EXPECT_EQ(r.value.slots[0], (Entry{"1a", 1690000000123, true, "market://details?id=a.b", "https://h/uploads/adverts/x.png"}));
    EXPECT_EQ(r.value.slots[1], (Entry{"2b", 0, false, "", ""}));
    EXPECT_EQ(r.value.slots[2], Entry{}) << "null reads like a missing key";
    EXPECT_TRUE(r.value.containers.empty());
}

TEST(Json, NumbersAreCheckedAgainstTheFieldType) {
    const auto r = readJson<Numbers>(R"({"small": -5, "byte": 255, "count": 4000000000, "ratio": 2, "precise": 0.1,
                                         "maybe": 7, "grid": [[1, 2], [], [3]]})");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value.small, -5);
    EXPECT_EQ(r.value.byte, 255);
    EXPECT_EQ(r.value.count, 4000000000u);
    EXPECT_EQ(r.value.ratio, 2.f);
    EXPECT_EQ(r.value.precise, 0.1);
    EXPECT_EQ(r.value.maybe, 7);
    EXPECT_EQ(r.value.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    EXPECT_EQ(r.value.keepsDefault, -1) << "a missing key keeps the record's own default";
    EXPECT_FALSE(readJson<Numbers>("{}").value.maybe.has_value());
}

TEST(Json, WrongTypesAreErrorsThatSayWhere) {
    struct { const char* text; const char* where; } cases[] = {
        {R"({"slots": [{"slotid": 12}]})", "slots[0].slotid: expected string, found integer"},
        {R"({"slots": [{}, {"updatetime": "soon"}]})", "slots[1].updatetime: expected integer, found string"},
        {R"({"slots": [{"updatetime": 1.5}]})", "slots[0].updatetime: expected integer, found fraction"},
        {R"({"slots": [{"active": 1}]})", "slots[0].active: expected boolean, found integer"},
        {R"({"slots": {"slotid": "1a"}})", "slots: expected array, found object"},
        {R"({"slots": ["1a"]})", "slots[0]: expected object, found string"},
        {R"([1, 2])", "top level: expected object, found array"},
        {R"("text")", "top level: expected object, found string"},
    };
    for (const auto& c : cases) {
        const auto r = readJson<Feed>(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.where), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_EQ(r.value, Feed{}) << "a failed read leaves no half-filled record";
    }
}

TEST(Json, NumbersOutOfRangeAreErrors) {
    for (const char* text : {R"({"small": 2147483648})", R"({"small": -2147483649})", R"({"byte": 256})", R"({"byte": -1})",
                             R"({"count": -1})", R"({"small": 18446744073709551615})", R"({"ratio": 1e39})",
                             R"({"ratio": -1e39})"}) {
        const auto r = readJson<Numbers>(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_NE(r.error.find("out of range"), std::string::npos) << text << " -> " << r.error;
    }
}

TEST(Json, InvalidTextCarriesTheParsersMessage) {
    for (const char* text : {"", "{", R"({"slots": [})", "{'slots': []}", "{\"a\": tru}", "{} trailing", "\xff\xfe",
                             "{\"slotid\": \"\xc3\"}"}) {
        const auto r = readJson<Feed>(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_NE(r.error.find("parse error"), std::string::npos) << text << " -> " << r.error;
    }
}

TEST(Json, DeepNestingIsRefused) {
    const std::string deep = "{\"x\": " + std::string(10000, '[') + std::string(10000, ']') + "}";
    const auto r = readJson<Feed>(deep);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("nested deeper"), std::string::npos) << r.error;
    const std::string fine = "{\"x\": " + std::string(20, '[') + std::string(20, ']') + "}";
    EXPECT_TRUE(readJson<Feed>(fine).ok());
}

// The limit counts arrays and objects only, and never the brackets in a string.
// In both helpers the top-level object is the first level.
namespace {
std::string nestedArrays(int levels) {
    return "{\"x\": " + std::string(std::size_t(levels - 1), '[') + std::string(std::size_t(levels - 1), ']') + "}";
}
std::string nestedObjects(int levels) {
    std::string s;
    for (int i = 1; i < levels; ++i) s += "{\"y\":";
    return "{\"x\":" + s + "1" + std::string(std::size_t(levels), '}');
}
}  // namespace

TEST(Json, NestingIsCountedExactlyAndOutsideStringsOnly) {
    const std::string brackets = std::string(200, '[') + std::string(200, '{');
    struct { std::string what, text; bool accepted; } cases[] = {
        {"arrays at the limit", nestedArrays(kMaxJsonDepth), true},
        {"arrays one level over", nestedArrays(kMaxJsonDepth + 1), false},
        {"objects at the limit", nestedObjects(kMaxJsonDepth), true},
        {"objects one level over", nestedObjects(kMaxJsonDepth + 1), false},
        {"brackets in a string", "{\"slots\": [{\"slotid\": \"" + brackets + "\"}]}", true},
        {"brackets after an escaped quote", "{\"slots\": [{\"slotid\": \"\\\"" + brackets + "\"}]}", true},
        {"deep after an escaped backslash ends the string", "{\"slots\": [{\"slotid\": \"\\\\\"}], \"x\": " +
             std::string(std::size_t(kMaxJsonDepth), '[') + std::string(std::size_t(kMaxJsonDepth), ']') + "}", false},
    };
    for (const auto& c : cases) {
        const auto r = readJson<Feed>(c.text);
        EXPECT_EQ(r.ok(), c.accepted) << c.what << ": " << r.error;
        if (!c.accepted) {
            EXPECT_NE(r.error.find("nested deeper"), std::string::npos) << c.what << ": " << r.error;
        }
    }
}

TEST(Json, WrittenRecordsReadBackEqual) {
    Feed feed;
    feed.slots = {Entry{"1a", -4, true, "u\"quoted\"\n", "https://x/\xe4\xb8\xad.png"}, Entry{}};
    feed.containers = {Entry{"9z", std::int64_t(1) << 62, false, "", ""}};
    const auto text = writeJson(feed);
    const auto back = readJson<Feed>(text);
    ASSERT_TRUE(back.ok()) << back.error << "\n" << text;
    EXPECT_EQ(back.value, feed);

    Numbers n;
    n.small = -7, n.byte = 9, n.count = 3000000000u, n.ratio = 0.25f, n.precise = 1e-9, n.maybe = 3, n.grid = {{1}, {2, 3}};
    const auto nBack = readJson<Numbers>(writeJson(n, 2));
    ASSERT_TRUE(nBack.ok()) << nBack.error;
    EXPECT_EQ(nBack.value, n);
}

TEST(Json, WritingBytesThatAreNotUtf8NeverFails) {
    Entry e;
    e.slotid = "bad\xff\xfe";
    const auto text = writeJson(e);
    const auto back = readJson<Entry>(text);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_TRUE(back.value.slotid.starts_with("bad"));
}
