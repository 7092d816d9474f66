/*
 * Fills in the promoted game's name and keeps its icon moving. The squeeze routine starts a punch
 * tween on each round, and the tween's completion changes the picture through showNextSprite. A
 * click goes to analytics first and then opens the link.
 */
#include "game/splash/CrossProm.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DeviceBridge.h"

namespace game {

namespace {
constexpr float kPunchSeconds = 0.3f;
constexpr float kPauseSeconds = 2.0f;
}  // namespace

void CrossProm::reflect(eng::Reflector& r) {
    r.field("Name", Name);
    r.field("Txt", Txt);
    r.field("IconsSp", IconsSp);
    r.field("icon", icon);
    r.field("URL", URL);
    r.field("Popup", Popup);
}

void CrossProm::start() {
    if (Popup) Popup->setActive(true);
    i = 0;
    if (Txt) Txt->text = Name;
    startRoutine(squeeze());
}

eng::Routine CrossProm::squeeze() {
    while (true) {
        if (eng::Image* picture = icon.get()) {
            // The tween may finish after this component is gone, so its callback holds a handle,
            // not a raw pointer.
            eng::Ref<CrossProm> self(this);
            eng::tween::punchScale(picture->transform(), eng::Vec3(-0.3f), kPunchSeconds, 2, 1).onComplete([self] {
                if (CrossProm* promo = self.get()) promo->showNextSprite();
            });
        }
        // The tween is not awaited, so the wait covers both its 0.3 s and the 2 s pause. It also
        // runs without an icon, which keeps the loop from spinning.
        co_await eng::seconds(kPunchSeconds + kPauseSeconds);
    }
}

void CrossProm::showNextSprite() {
    if (IconsSp.empty()) return;
    if (i >= static_cast<int>(IconsSp.size())) i = 0;
    if (icon) icon->sprite = IconsSp[static_cast<std::size_t>(i)];
    // With three sprites the index runs 0, 1, 2, 0.
    i = (i + 1) % static_cast<int>(IconsSp.size());
}

void CrossProm::promoClick() {
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"CrossPromo", Name + "_Click"});
    DeviceBridge::openUrl(URL);
}

}  // namespace game
