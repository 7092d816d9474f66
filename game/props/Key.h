#pragma once
// A key lying on the track. The first cake of the stack to touch it sends a
// flying key (GameManager's Key template) from the middle of the run's screen and
// takes the key off the track; the flying key itself counts it when it arrives.
#include "engine/core/Component.h"

namespace game {

class Key : public eng::ComponentOf<Key> {
public:
    static constexpr float kPickVolume = 1;  // KeyPick

    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
