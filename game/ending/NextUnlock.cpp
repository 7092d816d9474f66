/*
 * Shows progress towards an unlock as a filling icon with a percentage. onEnable picks the entry
 * for the visible level, Anim dresses the icons from the matching Data kind, and animate drives
 * showFill frame by frame between the entry's two fill values. With no entry the object hides
 * itself and Logo takes its place.
 */
#include "game/ending/NextUnlock.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"

namespace game {

namespace {
void setActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}
void setSprite(const eng::Ref<eng::Image>& image, const std::string& sprite) {
    if (eng::Image* i = image.get()) i->sprite = sprite;
}
}  // namespace

void NextUnlock::reflect(eng::Reflector& r) {
    r.field("Logo", Logo);
    r.field("Data", Data);
    r.field("Behavior", Behavior);
    r.field("BG_Icon", BG_Icon);
    r.field("Main_Icon", Main_Icon);
    r.field("Pop_Icon", Pop_Icon);
    r.field("PopUp", PopUp);
    r.field("PopObj", PopObj);
    r.field("Percent", Percent);
    r.field("Next_Unlock", Next_Unlock);
}

void NextUnlock::onEnable() {
    const int level = GameData::VisibleLevelId();
    if (level >= 0 && static_cast<std::size_t>(level) < Next_Unlock.size())
        tempNext = Next_Unlock[static_cast<std::size_t>(level)];
    if (!tempNext) {
        gameObject().setActive(false);
        setActive(Logo, true);
        return;
    }
    setActive(Logo, false);
    Anim(*tempNext);
    setActive(PopUp, false);
}

void NextUnlock::getCurrentData(fillBarType BarType) {
    // The first entry of that kind wins; without a match currentData keeps what it held.
    auto match = std::find_if(Data.begin(), Data.end(), [BarType](const barFillingType& kind) {
        return kind.Bar_Type == BarType;
    });
    if (match != Data.end()) currentData = *match;
}

void NextUnlock::Anim(const NextUnlockAdapter& _adapter) {
    getCurrentData(_adapter.Bar_Type);
    setSprite(BG_Icon, currentData.Icon);
    setSprite(Main_Icon, currentData.Icon);
    setSprite(Pop_Icon, currentData.Icon);
    if (eng::GameObject* model = currentData.Obj.get()) {
        model->setActive(true);
        if (eng::GameObject* holder = PopObj.get()) model->transform().setParent(&holder->transform(), false);
    }
    startRoutine(animate(_adapter.MinMax.x, _adapter.MinMax.y));
}

void NextUnlock::showFill(float amount) {
    eng::Image* icon = Main_Icon.get();
    if (icon) {
        icon->setFillAmount(amount);
        // Reading the fill back keeps text and icon in step. The cast below drops the fraction, so
        // 0.375 reads 37%.
        amount = icon->fillAmount();  // as the icon shows it, clamped
    }
    if (eng::Text* text = Percent.get()) text->text = std::to_string(static_cast<int>(amount * 100)) + "%";
}

eng::Routine NextUnlock::animate(float from, float to) {
    float t = 0;
    while (t < 1) {
        t += time().deltaTime * kFillRate;
        // Clamping holds an overshooting curve between the two ends: from 0.25 to 0.5, a curve
        // value of 0.5 gives 0.375.
        showFill(eng::math::lerp(from, to, std::clamp(Behavior.evaluate(t), 0.0f, 1.0f)));
        co_await eng::nextFrame();
    }
    // The end value comes unchanged from the entry, so an exact comparison works: a fill ending at
    // 0.75 stops here without the pop-up.
    if (to != 1) co_return;
    setActive(PopUp, true);
    co_await eng::seconds(kPercentSeconds);
    if (eng::Text* text = Percent.get()) text->gameObject().setActive(false);
}

}  // namespace game
