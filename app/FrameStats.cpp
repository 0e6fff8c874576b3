#include "app/FrameStats.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

bool FrameStatsWindow::frameEnded(double seconds, long allocations, FrameStatsFigures& out) {
    if (!started_) {
        // The first frame end opens the first period: scene builds before it are not frames.
        started_ = true;
        startSeconds_ = seconds;
        startAllocations_ = allocations;
        return false;
    }
    ++frames_;
    const double elapsed = seconds - startSeconds_;
    if (elapsed < period_) return false;
    out = {};
    out.msPerFrame = elapsed * 1000.0 / double(frames_);
    out.fps = double(frames_) / elapsed;
    out.allocationsPerFrame = double(allocations - startAllocations_) / double(frames_);
    startSeconds_ = seconds;
    startAllocations_ = allocations;
    frames_ = 0;
    return true;
}

int formatFrameStats(const FrameStatsFigures& f, char* out, std::size_t size) {
    return std::snprintf(out, size, "stats: %.1f ms/frame, %.1f fps, %.2f allocations/frame, %.0f MiB resident", f.msPerFrame, f.fps,
                         f.allocationsPerFrame, f.residentMiB);
}

double residentMiBNow() {
    // read(2) into a stack buffer: an ifstream would allocate inside the measured frames.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[128];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return 0;
    text[n] = '\0';
    char* end = nullptr;
    std::strtol(text, &end, 10);  // total pages; resident comes second
    const long resident = std::strtol(end, nullptr, 10);
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void FrameStatsModule::endFrame() {
    const double now = std::chrono::duration<double>(Clock::now() - start_).count();
    FrameStatsFigures f;
    if (!window_.frameEnded(now, allocations_(), f)) return;
    f.residentMiB = residentMiBNow();
    char line[160];
    formatFrameStats(f, line, sizeof line);
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
    window_.rebase(allocations_());
}
