#pragma once
// A cross-promotion popup: it shows another game's name and an icon that gives
// a little squeeze every 2.3 seconds and turns to the next of its pictures.
// Tapping it reports the click and opens the store link.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class CrossProm : public eng::ComponentOf<CrossProm> {
public:
    // --- Designer-set ---
    std::string Name;                 // the promoted game, also in the click's analytics
    eng::Ref<eng::Text> Txt;
    std::vector<std::string> IconsSp;  // sprites cycled on the icon
    eng::Ref<eng::Image> icon;
    std::string URL;                   // the store link
    eng::Ref<eng::GameObject> Popup;

    void promoClick();
    int nextIndex() const { return i; }

    void reflect(eng::Reflector& r) override;
    void start() override;

private:
    eng::Routine squeeze();
    void showNextSprite();

    int i = 0;  // next sprite of IconsSp
};

}  // namespace game
