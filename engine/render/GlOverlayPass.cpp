#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GlRenderer.h"

namespace eng {

void GlRenderer::drawOverlay(const DrawList2D& list) {
    if (list.commands.empty() || list.vertices.empty()) return;
    int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    overlayProgram_.use();
    overlayProgram_.set("uScreen", Vec2(float(w), float(h)));
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * 4), list.indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    auto indexCount = std::uint32_t(list.indices.size());
    auto vertexCount = std::uint32_t(list.vertices.size());
    bool warned = false;
    for (const DrawCmd2D& cmd : list.commands) {
        // A command past the end of the lists is a caller's bug; skip it rather than read beyond the buffer.
        if (cmd.indexCount == 0 || cmd.firstIndex > indexCount || cmd.indexCount > indexCount - cmd.firstIndex) continue;
        bool bad = false;
        for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount && !bad; ++i) bad = list.indices[i] >= vertexCount;
        if (bad) {
            if (!warned) logLine("render: 2D command indexes past its vertices, skipped");
            warned = true;
            continue;
        }
        if (cmd.clip) {
            glEnable(GL_SCISSOR_TEST);
            // Clip rectangles are top-left based; GL's scissor is bottom-left.
            glScissor(cmd.clipX, h - (cmd.clipY + cmd.clipH), std::max(0, cmd.clipW), std::max(0, cmd.clipH));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (cmd.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, gpu_.texture(cmd.texture.get()));
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT, reinterpret_cast<void*>(std::uintptr_t(cmd.firstIndex) * 4));
        countDraw(cmd.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace eng
