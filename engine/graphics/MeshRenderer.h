#pragma once
// Shows a procedural shape with a material. What it draws, per property:
// the renderer's property block if it holds the property, else the
// renderer's own material instance if one was made, else the shared
// material. The instance is made on the first call to material(), so writing
// through the renderer never changes the other users of the shared material;
// it is freed with the renderer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Primitive.h"

namespace eng {

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    // A clone shows what the original showed: its instance, if it had one, becomes
    // the clone's shared material (the clone makes its own instance only when asked).
    MeshRenderer(const MeshRenderer& other);

    PrimitiveShape shape;
    std::string materialName;  // "Material" in content: a material of the world's MaterialLibrary

    // --- Materials ---
    // The shared material; a name set in content is looked up on first use.
    const MaterialPtr& sharedMaterial() const;
    // Replaces the shared material and drops the renderer's own instance.
    void setSharedMaterial(MaterialPtr material);
    // The renderer's own material, copied from the shared one on first access
    // (a plain white material when there is none).
    Material& material();
    bool hasMaterialInstance() const { return instance_ != nullptr; }
    const MaterialPtr& materialInstance() const { return instance_; }

    // --- Property block ---
    // Copies the block: edit it afterwards and set it again to show the edits.
    void setPropertyBlock(const MaterialPropertyBlock& block);
    void setPropertyBlock(std::nullptr_t) { clearPropertyBlock(); }
    void clearPropertyBlock() {
        block_ = {};
        hasBlock_ = false;
    }
    bool hasPropertyBlock() const { return hasBlock_; }
    // Copies the renderer's block into `out` (empty when there is none).
    void getPropertyBlock(MaterialPropertyBlock& out) const;

    // --- What is drawn ---
    const Material* drawMaterial() const;  // the instance, else the shared material; may be none
    Color drawColor(const std::string& property = kColorProperty) const;
    TexturePtr drawTexture(const std::string& property = kMainTexProperty) const;
    // Alpha-blended: the material is transparent, or the drawn colour's alpha is below 1.
    bool drawsTransparent() const;

    void reflect(Reflector& r) override;
    void onDestroy() override;

private:
    mutable MaterialPtr shared_;
    // A hash of the materialName that shared_ was looked up for: a renderer is one of many
    // in a carried cake, and the name itself would cost 32 bytes more in each.
    mutable std::size_t resolvedName_ = nameKey({});
    static std::size_t nameKey(std::string_view name) { return std::hash<std::string_view>{}(name); }
    MaterialPtr instance_;
    MaterialPropertyBlock block_;  // kept in the renderer: most blocks hold one or two values
    bool hasBlock_ = false;
};

}  // namespace eng
