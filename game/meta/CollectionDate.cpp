#include "game/meta/CollectionDate.h"

#include "game/data/GameData.h"

namespace game {

int CollectionDate::day() const { return GameData::Store().getInt("CollectionDay", 0); }
int CollectionDate::month() const { return GameData::Store().getInt("CollectionMonth", 0); }
int CollectionDate::year() const { return GameData::Store().getInt("CollectionYear", 0); }

void CollectionDate::set(int day, int month, int year) {
    eng::PrefsStore& store = GameData::Store();
    store.setInt("CollectionDay", day);
    store.setInt("CollectionMonth", month);
    store.setInt("CollectionYear", year);
}

}  // namespace game
