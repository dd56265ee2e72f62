#pragma once
#include <GLES3/gl3.h>
#include <map>
#include <vector>

namespace uf {

// The picture library's pictures as GL textures, uploaded on first use with mipmaps (trilinear
// filtering), repeating for models and clamped nowhere: UI sprites sample inside their edges.
// Needs a current GLES 3.0 context for its whole life.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of a picture id; the white picture's for an id that is not one.
    GLuint Get(int picture);
    // Uploads every picture of the library not uploaded yet (render targets have their own).
    void UploadAll();
    // A render target's picture is the texture a camera draws into (owned by its target).
    void SetTarget(int picture, GLuint texture) { targets_[picture] = texture; }

private:
    std::vector<GLuint> textures_;
    std::map<int, GLuint> targets_;
};

}  // namespace uf
