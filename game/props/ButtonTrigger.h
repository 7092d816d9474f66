#pragma once
// A remover on the track: when the stack passes through it, a remover with
// canDestroy takes its own object away (a ring the cakes run through, say).
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace game {

enum class triggerFunctionType { cakeRing = 0 };

class ButtonTrigger : public eng::ComponentOf<ButtonTrigger> {
public:
    // --- Designer-set ---
    // The trigger's kind; nothing reads it. Not a content field: "type" names the
    // component itself in content files, and cakeRing is its only value anyway.
    triggerFunctionType type = triggerFunctionType::cakeRing;
    bool canDestroy = false;  // = false; true: the object goes when a cake of the stack enters

    void reflect(eng::Reflector& r) override;
    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
