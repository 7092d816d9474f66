#pragma once
// A side path: a short scripted route off the main track. The route is the path
// object's direct children, in child order; the runner rides it point to point
// when the stack touches the side-path pickup. The smooth curve through the
// points is only an authoring guide.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ExtraPath : public eng::ComponentOf<ExtraPath> {
public:
    // --- Designer-set ---
    std::vector<eng::Ref<eng::Transform>> points;  // the route, in order
    std::vector<eng::Vec3> SmoothPoints;           // the guide curve (authoring only)
    bool LiveUpdate = false;   // refresh `points` from the children whenever guides are drawn
    float curveDetail = 0.2f;  // = 0.2, curve step as a fraction of a segment, 0.1..1

    // What the guides would draw: lines and spheres with their colours.
    struct GuideLine {
        eng::Vec3 from{0}, to{0};
        eng::Color color;
    };
    struct GuideSphere {
        eng::Vec3 centre{0};
        float radius = 0;
        eng::Color color;
    };
    struct Guides {
        std::vector<GuideLine> lines;
        std::vector<GuideSphere> spheres;
    };

    // After an edit: `points` = the direct children, in child order.
    void OnValidate();
    // Rebuilds SmoothPoints (and, with LiveUpdate, `points`) and returns the
    // guides: a blue line between consecutive curve points, a black 0.02 sphere
    // on each, a magenta 0.2 sphere on each route point.
    Guides DrawGuides();
    // The guide curve through the points: one quadratic arc per segment, the last
    // one closing the loop back to the first point, ceil(1 / curveDetail) samples each.
    std::vector<eng::Vec3> GetEdgePoints(const std::vector<eng::Ref<eng::Transform>>& route) const;
    // Samples per segment: ceil(1 / curveDetail), at least 1.
    int samplesPerSegment() const;

    // A path whose content lists no points takes its children, as an edit would.
    void awake() override;
    void reflect(eng::Reflector& r) override;
};

}  // namespace game
