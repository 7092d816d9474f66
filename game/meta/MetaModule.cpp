#include "game/meta/MetaModule.h"

#include "game/meta/CakeSelectionPopUp.h"
#include "game/meta/ChestBoxController.h"
#include "game/meta/DailyReward.h"
#include "game/meta/DayControler.h"
#include "game/meta/GifSound.h"
#include "game/meta/GiftOpenObj.h"
#include "game/meta/RandomGift.h"
#include "game/meta/RandomGiftPopup.h"
#include "game/meta/RewardDay.h"
#include "game/meta/SettingsPanel.h"
#include "game/meta/TimerControl1.h"
#include "game/meta/WelcomeBack.h"
#include "game/meta/WellcomeBack.h"

namespace game {

void registerMetaComponents(eng::ComponentRegistry& registry) {
    registry.add<CakeSelectionPopUp>("CakeSelectionPopUp");
    registry.add<ChestBoxController>("ChestBoxController");
    registry.add<GifSound>("GifSound");
    registry.add<DailyReward>("DailyReward");
    registry.add<RewardDay>("RewardDay");
    registry.add<RandomGift>("RandomGift");
    registry.add<RandomGiftPopup>("RandomGiftPopup");
    registry.add<TimerControl1>("TimerControl1");
    registry.add<DayControler>("DayControler");
    registry.add<GiftOpenObj>("GiftOpenObj");
    registry.add<WelcomeBack>("WelcomeBack");
    registry.add<WellcomeBack>("WellcomeBack");
    registry.add<SettingsPanel>("SettingsPanel");
}

}  // namespace game
