/*
 * Slides a tagged body through a ButtonTrigger and checks that the prop is switched off when
 * canDestroy is set and the body is tagged Player. The second and third rows each change one of
 * those conditions.
 */
#include "game/props/ButtonTrigger.h"

#include "tests/game/props/PropScene.h"

using game::ButtonTrigger;

namespace {

struct ButtonTriggerTest : propstest::PropScene {};

}  // namespace

TEST_F(ButtonTriggerTest, OnlyARemoverThatCanDestroyGoesAndOnlyForTheStack) {
    struct Row {
        const char* what;
        bool canDestroy;
        const char* tag;
        bool staysActive;
    };
    const Row rows[] = {
        {"the stack passes a remover", true, "Player", false},
        {"the stack passes a remover that cannot destroy", false, "Player", true},
        {"something else passes a remover", true, "Untagged", true},
    };
    for (const Row& row : rows) {
        ButtonTrigger& ring = prop<ButtonTrigger>("Ring");
        ring.canDestroy = row.canDestroy;
        eng::GameObject& passer = body(row.tag, 0);
        slide({&passer});
        EXPECT_EQ(ring.gameObject().activeSelf(), row.staysActive) << row.what;
        // The next row's prop stands in the same place, so leftovers would meet its body too.
        world.destroy(ring.gameObject());
        world.destroy(passer);
        world.step(propstest::kFrame);
    }
}
