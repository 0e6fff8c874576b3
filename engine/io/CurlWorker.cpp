#include "engine/io/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::once_flag g_curlInit;

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }
}  // namespace

struct CurlWorker::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpJob> job;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool overLimit = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // Checked as data arrives: a server that sends no length (or lies
        // about it) still cannot make us hold more than the limit.
        if (t->job->body.size() + n > t->job->limits.maxBodyBytes) {
            t->overLimit = true;
            return 0;
        }
        t->job->body.insert(t->job->body.end(), data, data + n);
        return n;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(self)->job->cancelled.load(std::memory_order_relaxed) ? 1 : 0;
    }
};

CurlWorker::CurlWorker(HandoffQueue<std::shared_ptr<HttpJob>>& finished) : finished_(finished) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) {
        logLine("Web requests unavailable: libcurl could not start");
        return;
    }
    // Like a browser: a burst of downloads from one server queues behind a
    // few reused connections instead of opening one each.
    curl_multi_setopt(multiOf(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (multi_) curl_multi_wakeup(multiOf(multi_));
    if (thread_.joinable()) thread_.join();
    for (auto& t : transfers_) curl_multi_remove_handle(multiOf(multi_), t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

void CurlWorker::submit(std::shared_ptr<HttpJob> job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multiOf(multi_));
}

void CurlWorker::start(std::shared_ptr<HttpJob> job) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    t->easy = curl_easy_init();
    if (!t->easy) {
        t->job->error = "could not start the transfer";
        finished_.post(std::move(t->job));
        return;
    }
    CURL* e = t->easy;
    const HttpLimits& l = t->job->limits;
    curl_easy_setopt(e, CURLOPT_URL, t->job->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(std::max(0, l.maxRedirects)));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(l.total.count()));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(l.connect.count()));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(l.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    // Abandoning a transfer must not wait for a slow name lookup to finish.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
        t->job->error = "could not start the transfer";
        finished_.post(std::move(t->job));
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlWorker::complete(Transfer* t, int code) {
    HttpJob& job = *t->job;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    job.status = int(status);
    const std::string detail = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(CURLcode(code));
    if (t->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        job.error = "refused: the body is larger than " + std::to_string(job.limits.maxBodyBytes) + " bytes";
        job.body.clear();
        job.body.shrink_to_fit();
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        job.error = "timed out (" + detail + ")";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        job.error = "refused: more than " + std::to_string(job.limits.maxRedirects) + " redirects";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        job.error = "refused: only http and https addresses are followed (" + detail + ")";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        job.error = "cancelled";
    } else if (code != CURLE_OK) {
        job.error = detail;
    } else if (status >= 400) {
        job.error = "HTTP " + std::to_string(status);
    } else if (status >= 300) {
        // Redirects are followed, so one that ends here had no address to go to
        // (an empty or missing Location); its body is not what was asked for.
        job.error = "refused: HTTP " + std::to_string(status) + " without a usable redirect address";
    }
    if (!job.error.empty() && job.status < 400) job.body.clear();
    curl_multi_remove_handle(multiOf(multi_), t->easy);
    finished_.post(std::move(t->job));
    transfers_.erase(std::find_if(transfers_.begin(), transfers_.end(), [t](const auto& p) { return p.get() == t; }));
}

void CurlWorker::run() {
    CURLM* multi = multiOf(multi_);
    std::vector<std::shared_ptr<HttpJob>> arrived;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            std::swap(arrived, incoming_);
        }
        for (auto& job : arrived) start(std::move(job));
        arrived.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t) complete(t, msg->data.result);
        }
        // Sleeps until a socket is ready, a timeout is due or wakeup() is called.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace eng
