/*
 * Paints a level's sky: one gradient of skys becomes a ramp texture on the sky material, and the
 * same gradient's middle colour becomes the fog. Set resolves the index first, and
 * CreateRampTexture resolves it again, which leaves a valid index unchanged and lets it be called
 * on its own.
 */
#include "game/flow/MultiEnv.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/RenderSettings.h"

namespace game {

namespace {
// An index outside the list falls back to the last sky; -1 when there is none.
int skyIndex(int index, std::size_t count) {
    // With three skys last is 2, so both 7 and -1 give 2; with none it is -1, and every index
    // gives -1.
    const int last = static_cast<int>(count) - 1;
    return (index < 0 || index > last) ? last : index;
}
}  // namespace

void MultiEnv::Set(int index) {
    const int sky = skyIndex(index, skys.size());
    if (sky < 0) {
        eng::log::error("MultiEnv on '" + gameObject().name + "': no skys to show sky " + std::to_string(index));
        return;
    }
    if (!SkyMat.empty()) {
        if (eng::MaterialPtr material = eng::materialLibrary(world()).material(SkyMat))
            material->setTexture(eng::kRampTexProperty, CreateRampTexture(sky));
        else
            eng::log::warning("MultiEnv on '" + gameObject().name + "': no material named '" + SkyMat + "' for the sky");
    }
    // The fog follows the sky even when SkyMat is empty or names no material.
    eng::renderSettings(world()).fogColor = skys[static_cast<std::size_t>(sky)].evaluate(0.5f);
}

eng::TexturePtr MultiEnv::CreateRampTexture(int index) const {
    const int sky = skyIndex(index, skys.size());
    if (sky < 0) return nullptr;
    const eng::Gradient& gradient = skys[static_cast<std::size_t>(sky)];
    eng::TexturePtr texture = eng::Texture::create(kRampWidth, kRampHeight);
    for (int y = 0; y < kRampHeight; ++y)
        for (int x = 0; x < kRampWidth; ++x)
            // j / 128: the last column samples 127/128, not the gradient's end.
            texture->setPixel(x, y, gradient.evaluate(static_cast<float>(x) / kRampWidth));
    texture->apply();
    return texture;
}

void MultiEnv::reflect(eng::Reflector& r) {
    r.field("SkyMat", SkyMat);
    r.field("skys", skys);
}

}  // namespace game
