/*
 * Chooses the material, colour and texture a renderer is drawn with, and resolves its material
 * name against the world's library. Colours and textures come from the property block if it holds
 * them, otherwise from drawMaterial, which prefers the instance and else lets sharedMaterial do
 * the lookup. shared_ and resolvedName_ form a cache that even const calls refresh, so they must
 * change together.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"

namespace eng {

// When an instance is handed on, the key is taken afresh from the name. A stale key would make the
// clone's next sharedMaterial call look the name up and replace the inherited instance.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer>(other), shape(other.shape), materialName(other.materialName),
      shared_(other.instance_ ? other.instance_ : other.shared_),
      resolvedName_(other.instance_ ? nameKey(other.materialName) : other.resolvedName_),
      block_(other.block_), hasBlock_(other.hasBlock_) {}

const MaterialPtr& MeshRenderer::sharedMaterial() const {
    if (nameKey(materialName) != resolvedName_) {
        // The key is stored before the lookup, so an unknown name is logged once and not on every
        // draw; the miss stays cached until the name changes.
        resolvedName_ = nameKey(materialName);
        shared_ = nullptr;
        if (!materialName.empty()) {
            shared_ = materialLibrary(gameObject().world()).material(materialName);
            if (!shared_)
                log::error("MeshRenderer on '" + gameObject().name + "': no material named '" + materialName +
                           "'; drawing it plain white");
        }
    }
    return shared_;
}

void MeshRenderer::setSharedMaterial(MaterialPtr material) {
    materialName = material ? material->name : std::string();
    // Marks the name as resolved, so a material that is not in the library is kept rather than
    // looked up.
    resolvedName_ = nameKey(materialName);
    shared_ = std::move(material);
    instance_ = nullptr;
}

Material& MeshRenderer::material() {
    if (!instance_) {
        const MaterialPtr& base = sharedMaterial();
        instance_ = base ? std::make_shared<Material>(*base) : Material::create("Default");
        instance_->name += " (Instance)";
    }
    return *instance_;
}

void MeshRenderer::setPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    hasBlock_ = true;
}

void MeshRenderer::getPropertyBlock(MaterialPropertyBlock& out) const {
    out = hasBlock_ ? block_ : MaterialPropertyBlock();
}

const Material* MeshRenderer::drawMaterial() const { return instance_ ? instance_.get() : sharedMaterial().get(); }

Color MeshRenderer::drawColor(const std::string& property) const {
    if (hasBlock_)
        if (auto c = block_.color(property)) return *c;
    const Material* m = drawMaterial();
    return m ? m->getColor(property) : Color::white();
}

TexturePtr MeshRenderer::drawTexture(const std::string& property) const {
    if (hasBlock_ && block_.hasTexture(property)) return block_.texture(property);
    const Material* m = drawMaterial();
    return m ? m->getTexture(property) : nullptr;
}

bool MeshRenderer::drawsTransparent() const {
    const Material* m = drawMaterial();
    return (m && m->blend == BlendMode::Transparent) || drawColor().a < 0.999f;
}

void MeshRenderer::reflect(Reflector& r) {
    shape.reflect(r);
    r.field("Material", materialName);
}

void MeshRenderer::onDestroy() {
    instance_ = nullptr;
    clearPropertyBlock();
}

}  // namespace eng
