#include "engine/render/GlFramePacer.h"

#include <epoxy/gl.h>

namespace eng {

GlFramePacer::~GlFramePacer() {
    for (void*& f : fences_)
        if (f) glDeleteSync(static_cast<GLsync>(f));
}

void GlFramePacer::frameSubmitted() {
    fences_[next_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_ = (next_ + 1) % fences_.size();
    void*& oldest = fences_[next_];
    if (!oldest) return;
    // A lost context or a hung driver must not hang the game: give up after a second.
    glClientWaitSync(static_cast<GLsync>(oldest), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(static_cast<GLsync>(oldest));
    oldest = nullptr;
}

}  // namespace eng
