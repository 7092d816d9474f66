/*
 * Keeps a calendar tile's state in the preferences store, with no copy in the object, so each
 * query reads the current value. Collect moves the tile to its collected state and look; it pays
 * no coins itself.
 */
#include "game/meta/RewardDay.h"

#include "game/data/GameData.h"

namespace game {

// The object's name is part of the key, so tiles need distinct names, and renaming one detaches it
// from its stored flags. A missing key reads as 0, that is false.
bool RewardDay::flag(const char* suffix) const { return GameData::Store().getInt(name() + suffix, 0) == 1; }

void RewardDay::setFlag(const char* suffix, bool value) { GameData::Store().setInt(name() + suffix, value ? 1 : 0); }

bool RewardDay::available() const { return flag("_available"); }
void RewardDay::setAvailable(bool value) { setFlag("_available", value); }
bool RewardDay::Collected() const { return flag("_collected"); }
void RewardDay::setCollected(bool value) { setFlag("_collected", value); }

void RewardDay::Collect() {
    setCollected(true);
    setAvailable(false);
    if (eng::GameObject* look = reward.get()) look->setActive(false);
    if (eng::GameObject* mark = CollectedImage.get()) mark->setActive(true);
}

void RewardDay::reflect(eng::Reflector& r) {
    r.field("day_txt", day_txt);
    r.field("Icon", Icon);
    r.field("amount_txt", amount_txt);
    r.field("button", button);
    r.field("reward", reward);
    r.field("CollectedImage", CollectedImage);
    r.field("Lock", Lock);
}

}  // namespace game
