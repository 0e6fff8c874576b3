#pragma once
// A local advert server for the real scenes: a feed with slots 1 and 2 and
// a drawn picture per advert, so a tile has something to show.
#include <cmath>
#include <string>
#include <vector>

#include "../../engine/io/LocalHttpServer.h"
#include "engine/io/ImageCodec.h"

namespace adshell {

// A poster for a sibling game: a dusk sky, a road and a car's silhouette, in
// the tile's 1 : 1.6 shape; `hue` tells the games apart.
inline std::vector<std::uint8_t> posterPng(float hue) {
    const int w = 250, h = 400;
    eng::Image img(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float t = float(y) / float(h);
            float r = 0.15f + 0.7f * (1 - t) * (0.5f + 0.5f * std::sin(hue));
            float g = 0.1f + 0.5f * (1 - t) * (0.5f + 0.5f * std::sin(hue + 2.1f));
            float b = 0.3f + 0.6f * (1 - t) * (0.5f + 0.5f * std::sin(hue + 4.2f));
            if (y > h * 0.62f) r = g = b = 0.12f;                                              // road
            if (y > h * 0.62f && std::abs(x - w / 2) < 4 && (y / 14) % 2 == 0) r = g = b = 0.95f;  // centre line
            const float cx = x - w * 0.5f, cy = y - h * 0.56f;
            if (std::abs(cx) < 80 && cy > -18 && cy < 18) r = g = b = 0.05f;                   // body
            if (std::abs(cx) < 45 && cy > -42 && cy <= -18) r = g = b = 0.05f;                 // cabin
            if ((std::hypot(cx - 50, cy - 18) < 16) || (std::hypot(cx + 50, cy - 18) < 16)) r = g = b = 0.02f;
            if (std::abs(cx - 70) < 8 && std::abs(cy + 2) < 5) r = 1, g = 0.9f, b = 0.5f;     // lamp
            if (y < 70 && std::abs(cx) < 90 && std::abs(cy + h * 0.56f - 40) < 14) r = g = b = 0.98f;  // title bar
            std::uint8_t* p = img.at(x, y);
            p[0] = std::uint8_t(std::fmin(r, 1.f) * 255);
            p[1] = std::uint8_t(std::fmin(g, 1.f) * 255);
            p[2] = std::uint8_t(std::fmin(b, 1.f) * 255);
        }
    return eng::encodePng(img);
}

class AdvertServer {
public:
    LocalHttpServer web;
    std::vector<std::string> asked;

    void start() {
        web.server.set_keep_alive_max_count(1);
        web.server.Get("/ad/1.json", [this](const httplib::Request&, httplib::Response& r) {
            std::string body = R"({"slots":[)";
            const char* ids[] = {"1a", "1b", "2a", "2b"};
            const char* packages[] = {"com.maker.harbour", "com.maker.rally", "com.maker.tow", "com.maker.metro"};
            for (int i = 0; i < 4; ++i)
                body += std::string(i ? "," : "") + R"({"slotid":")" + ids[i] + R"(","updatetime":3,"active":true,"adurl":"market://details?id=)" +
                        packages[i] + R"(&referrer=ias","imgurl":")" + web.url(std::string("/uploads/adverts/") + ids[i] + ".png?v=3") + R"("})";
            r.set_content(body + "]}", "application/json");
        });
        web.server.Get(R"(/uploads/adverts/(\w+)\.png)", [](const httplib::Request& q, httplib::Response& r) {
            const std::string id = q.matches[1];
            const auto png = posterPng(float(id[0] - '0') * 1.7f + float(id[1] - 'a') * 0.9f);
            r.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        web.start();
    }
};

}  // namespace adshell
