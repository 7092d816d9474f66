// The lines --ack-writes prints, which the crash test reads back.
#include <gtest/gtest.h>

#include "app/WriteAcks.h"

namespace {

using eng::PrefsWrite;

PrefsWrite write(PrefsWrite::Stage stage, std::string key, std::optional<eng::PrefValue> value) {
    PrefsWrite w;
    w.stage = stage;
    w.key = std::move(key);
    w.value = std::move(value);
    return w;
}

}  // namespace

TEST(WriteAcks, EachStageAndKindHasItsLine) {
    constexpr auto Writing = PrefsWrite::Stage::Writing;
    constexpr auto Committed = PrefsWrite::Stage::Committed;
    PrefsWrite all;
    all.stage = Committed;
    all.allKeys = true;
    const struct {
        PrefsWrite write;
        const char* line;
    } cases[] = {
        {write(Writing, "Coins", 120), R"(prefs-write {"key":"Coins","kind":"int","value":120})"},
        {write(Committed, "Coins", -7), R"(prefs-ack {"key":"Coins","kind":"int","value":-7})"},
        // The float as the file holds it, widened to a double and printed to read back exactly.
        {write(Committed, "Volume", 0.1f), R"(prefs-ack {"key":"Volume","kind":"float","value":0.10000000149011612})"},
        {write(Committed, "Name \"A\"", std::string("line\nnext")),
         R"(prefs-ack {"key":"Name \"A\"","kind":"string","value":"line\nnext"})"},
        {write(Committed, "Gone", std::nullopt), R"(prefs-ack {"key":"Gone","value":null})"},
        {all, R"(prefs-ack {"all":true})"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::describeWrite(c.write), c.line);
}
