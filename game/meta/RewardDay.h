#pragma once
// One tile of the reward calendar: locked, open for collection, or collected.
// Its two flags live in the preferences store under the tile's object name
// followed by "_available" and "_collected" (1 true, anything else false).
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class RewardDay : public eng::ComponentOf<RewardDay> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Text> day_txt;     // "DAY " and the day's number
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Text> amount_txt;  // the coins
    eng::Ref<eng::Button> button;    // the tile's claim target
    eng::Ref<eng::GameObject> reward;          // shown while not collected
    eng::Ref<eng::GameObject> CollectedImage;  // the collected mark
    eng::Ref<eng::GameObject> Lock;            // shown while not available

    bool available() const;
    void setAvailable(bool value);
    bool Collected() const;
    void setCollected(bool value);

    void Collect();

    void reflect(eng::Reflector& r) override;

private:
    bool flag(const char* suffix) const;
    void setFlag(const char* suffix, bool value);
};

}  // namespace game
