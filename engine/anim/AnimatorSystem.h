#pragma once
// Steps every active, enabled Animator once a frame after late update, in the
// order the animators woke. Also applies float-channel tracks that name a
// property of another module (a renderer's "material._Color.a"): each writer
// is asked in turn until one takes the value.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace eng {

class Animator;

class AnimatorSystem final : public WorldSystem {
public:
    // Returns true when it applied the value to `target`.
    using PropertyWriter = std::function<bool(GameObject& target, std::string_view property, float value)>;

    void addPropertyWriter(PropertyWriter writer) { writers_.push_back(std::move(writer)); }
    bool writeProperty(GameObject& target, std::string_view property, float value) const;

    void add(Animator& animator);
    void afterLateUpdate(World& world) override;
    void onDestroyed(Component& c) override;
    std::size_t count() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;
    std::vector<PropertyWriter> writers_;
};

}  // namespace eng
