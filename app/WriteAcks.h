#pragma once
// --ack-writes: one line on stdout for each preferences write, so a crash test that
// kills the game can tell which values the game believed saved. A write is told twice:
//   prefs-write {"key":"Coins","kind":"int","value":120}   about to go to the file
//   prefs-ack {"key":"Coins","kind":"int","value":120}     its transaction committed
// A delete has "value":null (and no kind); deleting every key is {"all":true}.
#include <string>

#include "engine/prefs/SqlitePrefs.h"

namespace app {

// The line for one stage of a write, without the newline.
std::string describeWrite(const eng::PrefsWrite& write);

// Makes the store print every write to stdout, flushed at once (a killed game loses none).
void ackWrites(eng::SqlitePrefs& store);

}  // namespace app
