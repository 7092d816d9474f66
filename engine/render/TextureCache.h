#pragma once
// GPU copies of the model's textures. A texture is uploaded on first use and
// again when its pixels were applied since; the copy is freed once the
// texture itself is gone (the sky makes a new ramp at every level).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/graphics/Texture.h"
#include "engine/render/GlApi.h"

namespace eng {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture`; none draws as plain white.
    GLuint get(const TexturePtr& texture);
    // Frees the copies of textures that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::weak_ptr<Texture> source;
    };
    void upload(Entry& e, const Texture& t);
    std::unordered_map<std::uint64_t, Entry> entries_;  // by the texture's instance id
    GLuint white_ = 0;
};

}  // namespace eng
