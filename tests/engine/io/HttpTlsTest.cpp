// Certificates are verified: a server with a self-signed certificate is refused.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include <httplib.h>

#include "engine/io/Http.h"
#include "tests/engine/prefs/TempDir.h"

extern char** environ;

namespace {
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

TEST(HttpTls, SelfSignedCertificateIsRefused) {
    TempDir dir;
    const auto cert = (dir.path / "cert.pem").string(), key = (dir.path / "key.pem").string();
    ASSERT_TRUE(run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-days", "1",
                     "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert}))
        << "openssl could not make a test certificate";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/secret", [](const httplib::Request&, httplib::Response& r) { r.set_content("should not arrive", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    eng::Runtime rt;
    eng::HttpClient client;
    auto req = client.get("https://127.0.0.1:" + std::to_string(port) + "/secret");
    for (int i = 0; i < 20000 && !req->isDone(); ++i) {
        rt.step(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.stop();
    serving.join();
    ASSERT_TRUE(req->isDone());
    EXPECT_FALSE(req->succeeded());
    EXPECT_NE(req->error.find("certificate"), std::string::npos) << req->error;
    EXPECT_TRUE(req->text().empty());
}
