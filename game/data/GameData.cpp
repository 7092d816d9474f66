#include "game/data/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/StoreKeys.h"

namespace game {

namespace {

int readInt(const char* key, int fallback) { return GameData::Store().getInt(key, fallback); }
void writeInt(const char* key, int value) { GameData::Store().setInt(key, value); }

// Adds one to a string of decimal digits.
void increment(std::string& digits) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) ++digits[static_cast<std::size_t>(i)];
    else digits.insert(digits.begin(), '1');
}

// "{0:0.#}" of a positive float quotient: the float is first taken to 7 significant
// digits, as its decimal formatting does, and that decimal is then rounded to one
// place, half away from zero, with a zero decimal dropped.
std::string oneDecimal(float quotient) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(quotient));  // "d.dddddde+xx"
    const std::string text = buf;
    const auto e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // seven digits
    int point = std::atoi(text.c_str() + e + 1) + 1;  // digits before the decimal point
    if (point < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    while (digits.size() < static_cast<std::size_t>(point) + 2) digits += '0';
    // The integer digits and the first decimal, rounded on the second decimal.
    std::string tenths = digits.substr(0, static_cast<std::size_t>(point) + 1);
    if (digits[static_cast<std::size_t>(point) + 1] >= '5') increment(tenths);
    std::string out = tenths.substr(0, tenths.size() - 1);
    if (tenths.back() != '0') out += std::string(".") + tenths.back();
    return out;
}

// A float's plain decimal text: up to 7 significant digits, no trailing zeros.
std::string plainText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    std::string out = buf;
    if (out == "-0") out = "0";
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

}  // namespace

eng::PrefsStore& GameData::Store() {
    if (eng::World::hasCurrent()) return eng::World::current().prefs();
    // Reached only before a world exists; say so once rather than crash.
    static eng::MemoryPrefs detached;
    static bool warned = false;
    if (!warned) {
        warned = true;
        eng::log::error("GameData used before the game world exists: values are kept in memory only");
    }
    return detached;
}

int GameData::PP() { return readInt(keys::PP, 0); }
void GameData::SetPP(int value) { writeInt(keys::PP, value); }
// The level counters stop one short of the largest int, so the level number
// shown (the count + 1) and the next completion (+ 1) never wrap.
int GameData::LevelNo() { return std::min(readInt(keys::LevelNo, 0), kMaxLevelCount); }
void GameData::SetLevelNo(int value) { writeInt(keys::LevelNo, std::min(value, kMaxLevelCount)); }
int GameData::VisibleLevelId() { return std::min(readInt(keys::VisibleLevelId, 0), kMaxLevelCount); }
void GameData::SetVisibleLevelId(int value) { writeInt(keys::VisibleLevelId, std::min(value, kMaxLevelCount)); }
int GameData::Coins() { return readInt(keys::Coins, 0); }
int GameData::Score() { return readInt(keys::Score, 0); }
void GameData::SetScore(int value) { writeInt(keys::Score, value); }
int GameData::Vibration() { return readInt(keys::Vibration, 1); }
void GameData::SetVibration(int value) { writeInt(keys::Vibration, value); }
int GameData::SoundVolume() { return readInt(keys::SoundVolume, 1); }
void GameData::SetSoundVolume(int value) { writeInt(keys::SoundVolume, value); }
int GameData::IsRated() { return readInt(keys::IsRated, 0); }
void GameData::SetIsRated(int value) { writeInt(keys::IsRated, value); }
std::string GameData::LevelDificulty() { return Store().getString(keys::LevelDificulty, ""); }
void GameData::SetLevelDificulty(const std::string& value) { Store().setString(keys::LevelDificulty, value); }

void GameData::SetCoins(int value) {
    writeInt(keys::Coins, std::max(value, 0));
    CoinCounterTarget = Coins();
}

int GameData::ClampedSum(int value, long long delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

void GameData::AddCoins(long long delta) { SetCoins(ClampedSum(Coins(), delta)); }

std::string GameData::Sortrn(float value) {
    if (!std::isfinite(value)) return plainText(value);
    if (value >= 1e9f) return oneDecimal(value / 1e9f) + "B";
    if (value >= 1e6f) return oneDecimal(value / 1e6f) + "M";
    if (value >= 1e3f) return oneDecimal(value / 1e3f) + "K";
    return plainText(value);
}

void GameData::ResetRunState() {
    IsLvlComplete = false;
    Temp_Coins = 0;
    CoinCounterTarget = 0;
}

}  // namespace game
