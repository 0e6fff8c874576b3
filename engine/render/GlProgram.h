#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Logs the compiler's message and returns false on failure.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    void use() const;

    int location(const char* uniform);
    void set(const char* u, int v);
    void set(const char* u, float v);
    void set(const char* u, const Vec2& v);
    void set(const char* u, const Vec3& v);
    void set(const char* u, const Vec4& v);
    void set(const char* u, const Color& c) { set(u, Vec4(c.r, c.g, c.b, c.a)); }
    void set(const char* u, const glm::mat3& m);
    void set(const char* u, const Mat4& m);

private:
    std::uint32_t program_ = 0;
    std::unordered_map<const char*, int> locations_;  // keyed by literal address: names are string constants
};

}  // namespace eng
