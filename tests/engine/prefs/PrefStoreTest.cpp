// The saved profile store: typed values, flush semantics, damaged files.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"

using namespace eng;

TEST(PrefStore, TypedReadsWithDefaultsAndTypeMismatch) {
    TempDir dir;
    auto s = PrefStore::open(dir.path / "p.db");
    EXPECT_EQ(s->getInt("coins", 7), 7);
    EXPECT_EQ(s->getString("secfirstlaunch", "0"), "0");
    s->setInt("coins", 1500);
    s->setFloat("maxspeed", 33.5f);
    s->setString("IASAdvertData", "{\"a\":1}");
    EXPECT_EQ(s->getInt("coins"), 1500);
    EXPECT_FLOAT_EQ(s->getFloat("maxspeed"), 33.5f);
    EXPECT_EQ(s->getFloat("coins", -1.f), -1.f);  // stored as int: float read gives the default
    EXPECT_EQ(s->getInt("IASAdvertData", 3), 3);
    // Keys are case-sensitive.
    s->setInt("Yinsi", 1);
    EXPECT_FALSE(s->hasKey("YinSi"));
}

TEST(PrefStore, OnlyFlushedValuesReachTheDisk) {
    TempDir dir;
    auto file = dir.path / "p.db";
    {
        auto s = PrefStore::open(file);
        s->setInt("coins", 10);
        ASSERT_TRUE(s->flush());
        s->setInt("coins", 20);       // never flushed
        s->setInt("rank", 300);       // never flushed
        s->deleteKey("nothing");
    }
    auto s = PrefStore::open(file);
    EXPECT_EQ(s->getInt("coins"), 10);
    EXPECT_FALSE(s->hasKey("rank"));
}

TEST(PrefStore, RoundTripsEveryTypeAndDeletes) {
    TempDir dir;
    auto file = dir.path / "p.db";
    {
        auto s = PrefStore::open(file);
        s->setInt("neg", -2147483647 - 1);
        s->setFloat("f", -1e-7f);
        s->setString("utf8", "您没有足够的金币");
        s->setString("empty", "");
        s->setInt("gone", 1);
        ASSERT_TRUE(s->flush());
        s->deleteKey("gone");
        ASSERT_TRUE(s->flush());
    }
    auto s = PrefStore::open(file);
    EXPECT_EQ(s->getInt("neg"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(s->getFloat("f"), -1e-7f);
    EXPECT_EQ(s->getString("utf8"), "您没有足够的金币");
    EXPECT_TRUE(s->hasKey("empty"));
    EXPECT_FALSE(s->hasKey("gone"));
}

TEST(PrefStore, FailedFlushKeepsValuesAndRetries) {
    TempDir dir;
    auto file = dir.path / "p.db";
    LogCapture log;
    {
        auto s = PrefStore::open(file);
        s->setInt("coins", 5);
        s->simulateWriteFailure(true);
        EXPECT_FALSE(s->flush());
        EXPECT_FALSE(s->flush());
        EXPECT_EQ(log.count("Saving the profile failed"), 1);  // said once, not every frame
        EXPECT_TRUE(s->hasPendingChanges());
        EXPECT_EQ(s->getInt("coins"), 5);
        s->simulateWriteFailure(false);
        EXPECT_TRUE(s->flush());
    }
    EXPECT_EQ(PrefStore::open(file)->getInt("coins"), 5);
}

TEST(PrefStore, DamagedFileIsMovedAsideAndPlayStartsFromDefaults) {
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"garbage", std::string(4096, '\x5a')},
        {"truncated header", std::string("SQLite format 3\0\x10\x00", 19)},
        {"text", "coins=99999\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto file = dir.path / "profile.db";
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        LogCapture log;
        auto s = PrefStore::open(file);
        EXPECT_EQ(s->getInt("coins", 0), 0) << c.what;
        EXPECT_EQ(log.count("was damaged"), 1) << c.what;
        auto aside = file;
        aside += ".damaged-1";
        ASSERT_TRUE(std::filesystem::exists(aside)) << c.what;
        std::ifstream in(aside, std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, c.bytes) << c.what;
        // The fresh store works and persists.
        s->setInt("coins", 3);
        EXPECT_TRUE(s->flush()) << c.what;
        EXPECT_EQ(PrefStore::open(file)->getInt("coins"), 3) << c.what;
    }
}
