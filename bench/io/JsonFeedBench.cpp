// Reading a large feed (one array of records) must cost the same per MiB
// whatever the feed's size: s_per_MiB stays flat from 1 to 8 MiB, for records
// of a few fields and for many tiny ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {
struct FeedEntry {
    std::string slotid;
    std::int64_t updatetime = 0;
    bool active = false;
    std::string url;
    std::vector<int> sizes;
    double weight = 0;
    static constexpr auto jsonFields() {
        return std::tuple{eng::jsonField("slotid", &FeedEntry::slotid), eng::jsonField("updatetime", &FeedEntry::updatetime),
                          eng::jsonField("active", &FeedEntry::active), eng::jsonField("url", &FeedEntry::url),
                          eng::jsonField("sizes", &FeedEntry::sizes), eng::jsonField("weight", &FeedEntry::weight)};
    }
};

struct Feed {
    std::vector<FeedEntry> entries;
    static constexpr auto jsonFields() { return std::tuple{eng::jsonField("entries", &Feed::entries)}; }
};

// Feeds of many small records are where a cost per record that grows with
// the record's position shows most.
struct SmallEntry {
    std::string slotid;
    bool active = false;
    static constexpr auto jsonFields() {
        return std::tuple{eng::jsonField("slotid", &SmallEntry::slotid), eng::jsonField("active", &SmallEntry::active)};
    }
};

struct SmallFeed {
    std::vector<SmallEntry> entries;
    static constexpr auto jsonFields() { return std::tuple{eng::jsonField("entries", &SmallFeed::entries)}; }
};

std::string feedText(std::size_t bytes) {
    std::string out = "{\"entries\":[";
    for (int i = 0; out.size() < bytes; ++i) {
        if (i > 0) out += ',';
        out += "{\"slotid\":\"slot" + std::to_string(i) + "\",\"updatetime\":" + std::to_string(1700000000 + i) +
               ",\"active\":" + (i % 3 ? "true" : "false") + ",\"url\":\"https://p.example.test/" + std::to_string(i) +
               ".jpg\",\"sizes\":[64,128],\"weight\":" + std::to_string(i % 100) + ".5}";
    }
    return out + "]}";
}

std::string smallFeedText(std::size_t bytes) {
    std::string out = "{\"entries\":[";
    for (int i = 0; out.size() < bytes; ++i) {
        if (i > 0) out += ',';
        out += "{\"slotid\":\"s" + std::to_string(i) + "\",\"active\":" + (i % 3 ? "true" : "false") + "}";
    }
    return out + "]}";
}

template <class Record>
void parseFeed(benchmark::State& state, const std::string& text) {
    const double mib = double(state.range(0));
    for (auto _ : state) {
        auto r = eng::readJson<Record>(text);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.value.entries.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["s_per_MiB"] =
        benchmark::Counter(mib, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_JsonFeed(benchmark::State& state) { parseFeed<Feed>(state, feedText(std::size_t(state.range(0)) << 20)); }
void BM_JsonFeedOfSmallRecords(benchmark::State& state) {
    parseFeed<SmallFeed>(state, smallFeedText(std::size_t(state.range(0)) << 20));
}
BENCHMARK(BM_JsonFeed)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonFeedOfSmallRecords)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
}  // namespace
