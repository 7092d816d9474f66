/*
 * Reads and writes the day, month and year as three separate integers in the shared preferences
 * store, holding no copy of its own. A missing value reads as 0, which no calendar date contains.
 */
#include "game/meta/CollectionDate.h"

#include "game/data/GameData.h"
#include "game/data/StoreKeys.h"

namespace game {

int CollectionDate::day() const { return GameData::Store().getInt(keys::CollectionDay, 0); }
int CollectionDate::month() const { return GameData::Store().getInt(keys::CollectionMonth, 0); }
int CollectionDate::year() const { return GameData::Store().getInt(keys::CollectionYear, 0); }

void CollectionDate::set(int day, int month, int year) {
    eng::PrefsStore& store = GameData::Store();
    store.setInt(keys::CollectionDay, day);
    store.setInt(keys::CollectionMonth, month);
    store.setInt(keys::CollectionYear, year);
}

}  // namespace game
