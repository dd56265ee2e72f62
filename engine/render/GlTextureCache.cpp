/*
 * Turns picture ids into GL textures, uploading each library picture once and keeping it until
 * destruction. Textures registered through SetTarget are looked up first and belong to someone
 * else, so the destructor leaves them alone.
 */
#include "engine/render/GlTextureCache.h"

#include "engine/assets/PictureLibrary.h"

namespace uf {

GlTextureCache::~GlTextureCache() {
    for (const GLuint t : textures_)
        if (t) glDeleteTextures(1, &t);
}

GLuint GlTextureCache::Get(int picture) {
    if (const auto it = targets_.find(picture); it != targets_.end()) return it->second;
    PictureLibrary& library = PictureLibrary::Instance();
    // An invalid id becomes the white picture's before indexing, so all such ids share one
    // texture.
    if (picture < 0 || picture >= library.Count()) picture = PictureLibrary::kWhite;
    const auto index = static_cast<std::size_t>(picture);
    if (textures_.size() <= index) textures_.resize(index + 1, 0);
    // 0 marks a picture not uploaded yet; GL never hands out 0 as a texture name.
    if (textures_[index]) return textures_[index];
    const RgbaImage& image = library.Get(picture);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // A first upload changes the texture bound to the active unit, so callers bind the returned
    // name themselves.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return textures_[index] = texture;
}

void GlTextureCache::UploadAll() {
    const PictureLibrary& library = PictureLibrary::Instance();
    for (int picture = 0; picture < library.Count(); ++picture)
        if (!library.IsRenderTarget(picture)) Get(picture);
}

}  // namespace uf
