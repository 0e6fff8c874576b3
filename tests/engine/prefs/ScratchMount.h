#pragma once
// A tiny tmpfs on a fresh folder for the life of the object: a disk that can
// be filled or made read-only. Mounting needs privileges; where it is not
// allowed, mounted() is false and why says so, for GTEST_SKIP.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"

struct ScratchMount {
    TempDir dir;
    std::filesystem::path& path = dir.path;
    std::string why;

    explicit ScratchMount(const char* options) {
        if (::mount("tmpfs", path.c_str(), "tmpfs", 0, options) == 0) {
            mounted_ = true;
        } else {
            why = std::string("cannot mount a scratch tmpfs here (") + std::strerror(errno) +
                  "); run as root or with CAP_SYS_ADMIN to test this";
        }
    }
    ~ScratchMount() {
        if (mounted_) ::umount2(path.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }

    bool setReadOnly(bool readOnly) {
        return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }

    // Writes `file` until the disk refuses more; returns the bytes written.
    std::size_t fill(const std::filesystem::path& file) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) return 0;
        const std::vector<char> block(4096, 'f');
        std::size_t total = 0;
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) total += block.size();
        std::fclose(f);
        return total;
    }

private:
    bool mounted_ = false;
};
