#pragma once
// HTTP GET for outside data. Transfers run on one worker thread (libcurl);
// results are handed to the main thread in HttpClient::beginFrame, so a
// request object is only ever touched by the main thread. A waiting routine
// can wait for one:
//
//   auto req = eng::httpGetFromHost(eng::SettingKeys::adsHost, "/ad/1.json");
//   co_await eng::WaitFor(req);
//   if (req->error.empty()) use(req->text());
//
// Only http and https are accepted, also for redirects; TLS certificates are
// verified. A bad address, an unset host setting or a missing client fail at
// once (isDone() is true on return), so offline play never waits.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/HandoffQueue.h"
#include "engine/io/ImageCodec.h"
#include "engine/scene/Runtime.h"

namespace eng {

struct HttpLimits {
    std::chrono::milliseconds total{15000};
    std::chrono::milliseconds connect{5000};
    std::size_t maxBodyBytes = std::size_t(8) << 20;
    int maxRedirects = 5;
};

class CurlWorker;
struct HttpJob;

class HttpRequest {
public:
    ~HttpRequest();  // an unfinished transfer is abandoned
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && error.empty(); }

    // Set once the request is done. An HTTP status of 400 or more is an error
    // too ("HTTP 404"); its body is still kept.
    std::string error;
    int status = 0;  // 0 when no answer came

    const std::string& url() const { return url_; }
    std::string_view text() const { return {reinterpret_cast<const char*>(body_.data()), body_.size()}; }
    std::span<const std::uint8_t> bytes() const { return body_; }
    // The body decoded as a PNG or JPEG, on first use; an error when the
    // request failed or the bytes are not a picture.
    const ImageResult& image() const;

    // Finishes at once with the error "cancelled".
    void cancel();

private:
    friend class HttpClient;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    void finish(int status, std::string error, std::vector<std::uint8_t> body);

    std::string url_;
    bool done_ = false;
    std::vector<std::uint8_t> body_;
    mutable std::optional<ImageResult> image_;
    std::shared_ptr<HttpJob> job_;
};

class HttpClient : public EngineModule {
public:
    // Joins the current Runtime's frame (if one exists) as a module.
    explicit HttpClient(HttpLimits defaults = {});
    ~HttpClient() override;  // stops at once; unfinished requests end with an error
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient* current();

    std::shared_ptr<HttpRequest> get(std::string url);
    std::shared_ptr<HttpRequest> get(std::string url, const HttpLimits& limits);
    // The base address comes from a setting such as "host.ads"; the request
    // fails at once when it is not set.
    std::shared_ptr<HttpRequest> getFromHost(std::string_view hostSetting, std::string_view pathAndQuery);

    void beginFrame() override;  // hands finished requests to the main thread

    const HttpLimits& defaultLimits() const { return defaults_; }
    std::size_t inFlight() const { return inFlight_.size(); }
    // Finished on the worker, waiting for the next beginFrame.
    std::size_t readyCount() const { return finished_.size(); }

private:
    friend std::shared_ptr<HttpRequest> httpGet(std::string);
    friend std::shared_ptr<HttpRequest> httpGetFromHost(std::string_view, std::string_view);
    static std::shared_ptr<HttpRequest> failNow(std::string url, std::string error);

    HttpLimits defaults_;
    Runtime* runtime_ = nullptr;
    HandoffQueue<std::shared_ptr<HttpJob>> finished_;
    std::vector<std::shared_ptr<HttpJob>> batch_;
    std::vector<std::shared_ptr<HttpJob>> inFlight_;
    std::unique_ptr<CurlWorker> worker_;
};

// For game code: through HttpClient::current(); without a client every
// request fails at once with a clear error.
std::shared_ptr<HttpRequest> httpGet(std::string url);
std::shared_ptr<HttpRequest> httpGetFromHost(std::string_view hostSetting, std::string_view pathAndQuery);

// Checks an address before any transfer: http or https with a host. Empty
// when fine, else the reason.
std::string checkWebAddress(std::string_view url);

}  // namespace eng
