#pragma once
// One transfer as the worker sees it. The worker owns the result fields until
// it posts the job; after that only the main thread reads them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Http.h"

namespace eng {

struct HttpJob {
    std::string url;
    HttpLimits limits;
    std::atomic<bool> cancelled{false};  // set by the main thread, read by the worker
    std::weak_ptr<HttpRequest> owner;    // main thread only

    int status = 0;
    std::string error;
    std::vector<std::uint8_t> body;
};

}  // namespace eng
