// A damaged saved profile: opening it never crashes, the store always works
// (on disk or in memory), and a flushed value reads back after reopening.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/io/PrefStore.h"

namespace {
const std::filesystem::path& workFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("profile-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& dir = workFolder();
    const auto file = dir / "profile.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    {
        auto store = eng::PrefStore::open(file);
        FUZZ_CHECK(store != nullptr);
        (void)store->getInt("count", 0);
        (void)store->getFloat("volume", 1.f);
        (void)store->getString("state");
        store->setInt("fuzz-check", 12345);
        const bool flushed = store->flush();
        if (flushed && store->persistent()) {
            store.reset();
            auto again = eng::PrefStore::open(file);
            FUZZ_CHECK(again->getInt("fuzz-check", 0) == 12345);
        }
    }
    // Damaged copies are moved aside, never deleted: clear them so runs stay independent.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    return 0;
}
