#pragma once
// What the AdsManager asks of the advert it is showing on screen: to follow the
// current advert at once. The view that draws it is presentation (AdOverlayView),
// which also defines create.
#include "engine/core/Component.h"

namespace game {

class AdsManager;

class AdView : public eng::Component {
public:
    // Makes the view's root object (kept across scene loads) for `ads`.
    static AdView& create(AdsManager& ads);

    // Brings the widgets in line with the current advert at once.
    virtual void refresh() = 0;
};

}  // namespace game
