// What the main thread pays to take over finished requests in beginFrame,
// per request, with the transfers themselves kept out of the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/io/HandoffQueue.h"
#include "engine/io/Http.h"
#include "tests/engine/io/LocalHttpServer.h"

namespace {
void BM_HttpHandoff(benchmark::State& state) {
    const int perFrame = int(state.range(0));
    const std::size_t bodyBytes = std::size_t(state.range(1));
    LocalHttpServer web;
    const std::string body(bodyBytes, 'x');
    web.server.Get("/body", [&](const httplib::Request&, httplib::Response& r) { r.set_content(body, "application/octet-stream"); });
    web.server.set_keep_alive_max_count(1);  // idle keep-alive connections would hold all server threads
    web.start();
    eng::HttpClient client;  // no Runtime here: beginFrame is called by hand
    std::vector<std::shared_ptr<eng::HttpRequest>> reqs;
    for (auto _ : state) {
        state.PauseTiming();
        reqs.clear();
        for (int i = 0; i < perFrame; ++i) reqs.push_back(client.get(web.url("/body")));
        while (client.readyCount() < std::size_t(perFrame)) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
        client.beginFrame();
        benchmark::DoNotOptimize(reqs.back()->isDone());
    }
    state.SetItemsProcessed(state.iterations() * perFrame);
}
// Fixed iterations: each one waits for real transfers outside the timing.
BENCHMARK(BM_HttpHandoff)->Args({1, 1024})->Args({16, 1024})->Args({16, 256 * 1024})->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The frame with nothing finished: the cost every frame pays.
void BM_HttpHandoffIdleFrame(benchmark::State& state) {
    eng::HttpClient client;
    for (auto _ : state) client.beginFrame();
}
BENCHMARK(BM_HttpHandoffIdleFrame);
}  // namespace
