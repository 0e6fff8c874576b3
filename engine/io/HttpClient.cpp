#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/io/CurlWorker.h"
#include "engine/io/HttpJob.h"
#include "engine/io/Settings.h"

namespace eng {
namespace {
HttpClient* g_current = nullptr;

std::string lowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

std::string checkWebAddress(std::string_view url) {
    if (url.empty()) return "no address";
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return "the address contains spaces or control characters";
    CURLU* h = curl_url();
    if (!h) return "the address cannot be checked";
    std::string reason;
    const std::string text(url);
    if (curl_url_set(h, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        reason = "not a valid address";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(h, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(h, CURLUPART_HOST, &host, 0);
        const std::string s = scheme ? lowerAscii(scheme) : "";
        if (s != "http" && s != "https") reason = "only http and https addresses are fetched";
        else if (!host || !*host) reason = "the address has no host";
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(h);
    return reason;
}

HttpClient::HttpClient(HttpLimits defaults) : defaults_(defaults), runtime_(Runtime::instance()) {
    worker_ = std::make_unique<CurlWorker>(finished_);
    if (runtime_) runtime_->addModule(this);
    g_current = this;
}

HttpClient::~HttpClient() {
    worker_.reset();  // joins: nothing touches our queues after this
    beginFrame();     // what did finish is delivered as usual
    for (auto& job : inFlight_)
        if (auto req = job->owner.lock(); req && !req->isDone()) req->finish(0, "cancelled: the web client shut down", {});
    inFlight_.clear();
    if (runtime_ && Runtime::instance() == runtime_) runtime_->removeModule(this);
    if (g_current == this) g_current = nullptr;
}

HttpClient* HttpClient::current() { return g_current; }

std::shared_ptr<HttpRequest> HttpClient::failNow(std::string url, std::string error) {
    auto req = std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
    req->finish(0, std::move(error), {});
    return req;
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) { return get(std::move(url), defaults_); }

std::shared_ptr<HttpRequest> HttpClient::get(std::string url, const HttpLimits& limits) {
    if (std::string why = checkWebAddress(url); !why.empty()) return failNow(std::move(url), "refused: " + why);
    if (!worker_->running()) return failNow(std::move(url), "web requests are unavailable");
    auto req = std::shared_ptr<HttpRequest>(new HttpRequest(url));
    auto job = std::make_shared<HttpJob>();
    job->url = std::move(url);
    job->limits = limits;
    job->owner = req;
    req->job_ = job;
    inFlight_.push_back(job);
    worker_->submit(std::move(job));
    return req;
}

std::shared_ptr<HttpRequest> HttpClient::getFromHost(std::string_view hostSetting, std::string_view pathAndQuery) {
    std::string base = Settings::get(hostSetting);
    if (base.empty()) return failNow(std::string(pathAndQuery), std::string(hostSetting) + " is not set; playing offline");
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string url = base;
    if (!pathAndQuery.empty() && pathAndQuery.front() != '/') url += '/';
    url += pathAndQuery;
    return get(std::move(url));
}

void HttpClient::beginFrame() {
    finished_.takeAll(batch_);
    if (batch_.empty()) return;
    for (auto& job : batch_) {
        if (auto req = job->owner.lock(); req && !req->isDone())
            req->finish(job->status, std::move(job->error), std::move(job->body));
        if (auto it = std::find(inFlight_.begin(), inFlight_.end(), job); it != inFlight_.end()) inFlight_.erase(it);
    }
    batch_.clear();
}

std::shared_ptr<HttpRequest> httpGet(std::string url) {
    if (HttpClient* c = HttpClient::current()) return c->get(std::move(url));
    return HttpClient::failNow(std::move(url), "web requests are unavailable: no web client is running");
}

std::shared_ptr<HttpRequest> httpGetFromHost(std::string_view hostSetting, std::string_view pathAndQuery) {
    if (HttpClient* c = HttpClient::current()) return c->getFromHost(hostSetting, pathAndQuery);
    return HttpClient::failNow(std::string(pathAndQuery), "web requests are unavailable: no web client is running");
}

}  // namespace eng
