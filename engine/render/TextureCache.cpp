/*
 * Maps texture instance ids to GL textures. A lookup uploads when the entry is new or its version
 * differs, and sweep drops entries whose weak pointer has expired. The white texture for null
 * lives outside the map, so neither sweep nor size sees it.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/Mipmaps.h"

namespace eng {

TextureCache::~TextureCache() {
    const GlApi& gl = glApi();
    if (!gl.DeleteTextures) return;
    for (auto& [_, e] : entries_) gl.DeleteTextures(1, &e.id);
    if (white_) gl.DeleteTextures(1, &white_);
}

void TextureCache::upload(Entry& e, const Texture& t) {
    const GlApi& gl = glApi();
    // A re-upload keeps the GL name, so ids handed out earlier show the new pixels.
    if (!e.id) gl.GenTextures(1, &e.id);
    // Changes the caller's texture binding, but only when an upload happens; a cached lookup binds
    // nothing.
    gl.BindTexture(GL_TEXTURE_2D, e.id);
    uploadWithMipmaps(t.rgba().data(), t.width(), t.height(), 4);
    e.width = t.width();
    e.height = t.height();
    const bool point = t.filter == TextureFilter::Point;
    // Smooth textures blend texels within the nearest mip level, not between two levels.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t.wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = t.version();
}

GLuint TextureCache::get(const TexturePtr& texture) {
    if (!texture) {
        if (!white_) {
            Entry e;
            upload(e, *Texture::solid(Color::white()));
            white_ = e.id;
        }
        return white_;
    }
    Entry& e = entries_[texture->instanceId()];
    if (!e.id || e.version != texture->version()) {
        e.source = texture;
        upload(e, *texture);
    }
    return e.id;
}

void TextureCache::sweep() {
    const GlApi& gl = glApi();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            gl.DeleteTextures(1, &it->second.id);
            // Erasing yields the next entry, so only the other branch advances.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
