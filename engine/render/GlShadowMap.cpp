/*
 * Sets up and aims the sun's depth pass. Init makes one depth texture and a framebuffer around it
 * and must succeed before Begin. LightMatrix keeps no state: it fits an orthographic box along the
 * sun's direction, ahead of the camera, from the frame alone. Begin binds and clears the map, and
 * texture() then hands the result to the pass that samples it.
 */
#include "engine/render/GlShadowMap.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FrameDrawList.h"

namespace uf {

GlShadowMap::~GlShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool GlShadowMap::Init(std::string& error) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shader lookup returns the result of the depth test, and linear
    // filtering blends neighbouring results into softer edges. GLES 3.0 does not allow linear
    // filtering of a depth texture without it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // Depth is the only attachment, so colour drawing and reading are both switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves framebuffer 0 bound, not the one bound before, so a caller drawing elsewhere must
    // bind its own again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map's framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

glm::mat4 GlShadowMap::LightMatrix(const FrameDrawList& f) {
    const float half = f.shadowDistance * 0.5f;
    // The camera looks along -Z in view space; w = 0 keeps its position out of the direction.
    // Flattening it stops pitch from moving the box, and a camera looking straight up or down
    // falls back to +Z.
    const glm::vec3 forward = glm::vec3(glm::inverse(f.view) * glm::vec4(0, 0, -1, 0));
    const glm::vec3 flatForward = glm::length(glm::vec3(forward.x, 0, forward.z)) > 1e-3f
                                      ? glm::normalize(glm::vec3(forward.x, 0, forward.z))
                                      : glm::vec3(0, 0, 1);
    // For a shadow distance of 40, half is 20, the centre lies 16 ahead of the camera, reach is 80
    // and the far plane 110.
    glm::vec3 centre = f.cameraPosition + flatForward * (half * 0.8f);
    const glm::vec3 dir = glm::normalize(f.sunDirection);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // sun takes Z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float reach = half + 60.0f;  // casters up to 60 m towards the sun still throw shadows in
    glm::mat4 view = glm::lookAt(centre - dir * reach, centre, up);
    // Whole texels only: the centre, seen from the sun, snapped to the map's grid.
    const float texel = 2.0f * half / static_cast<float>(kSize);
    glm::vec4 c = view * glm::vec4(centre, 1.0f);
    const glm::vec2 snap = glm::vec2(std::floor(c.x / texel) * texel, std::floor(c.y / texel) * texel) - glm::vec2(c);
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * view;
    const glm::mat4 projection = glm::ortho(-half, half, -half, half, 0.0f, reach + half * 1.5f);
    return projection * view;
}

void GlShadowMap::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the depth mask; with writes off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace uf
