#pragma once
// The thread that runs every transfer through one libcurl multi handle, so
// any number of requests share one thread and a stop wakes it at once.
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/io/HandoffQueue.h"
#include "engine/io/HttpJob.h"

namespace eng {

class CurlWorker {
public:
    explicit CurlWorker(HandoffQueue<std::shared_ptr<HttpJob>>& finished);
    ~CurlWorker();  // abandons running transfers and joins
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    bool running() const { return multi_ != nullptr; }
    void submit(std::shared_ptr<HttpJob> job);

private:
    struct Transfer;
    void run();
    void start(std::shared_ptr<HttpJob> job);
    void complete(Transfer* t, int curlCode);

    HandoffQueue<std::shared_ptr<HttpJob>>& finished_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpJob>> incoming_;
    bool stop_ = false;
    std::vector<std::unique_ptr<Transfer>> transfers_;  // worker thread only
    std::thread thread_;
};

}  // namespace eng
