#pragma once
// Keeps the runner in sight of the camera on its object: while that camera is
// the live one, every piece of track geometry that stands between the camera
// and the runner (within `Margin` of a sight line to the runner's bounds), or
// that the camera comes within `NearRadius` of (it would fill the screen),
// fades to `FadedAlpha`, and fades back once it is clear. The runner, the
// stack's cakes and anything under `Ignore` never fade.
//
// Geometry that comes on already in the way (a flame bursting up round the
// runner) starts faded instead of fading from full: it was not drawn near the
// sight lines the frame before, so there is no picture to ease out of.
//
// A faded renderer keeps its material: the fade is a colour laid over it in its
// property block, and the block it had is put back when it is clear.
//
// It looks only near the camera: it walks the subtrees under `Scan`, and where a
// node has many children (the items of a track) it keeps them sorted by depth
// and visits only those whose shapes reach the sight lines, so its cost does not
// grow with the length of the track.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/ShapeBounds.h"

namespace eng {
class MeshRenderer;
class VirtualCamera;
}  // namespace eng

namespace game {

class ClearView : public eng::ComponentOf<ClearView> {
public:
    // --- Designer-set ---
    eng::Ref<eng::Transform> Subject;             // what must stay in sight (the runner); its renderers' bounds
    std::vector<eng::Ref<eng::Transform>> Ignore;  // subtrees never faded (the stack's cakes)
    std::vector<eng::Ref<eng::Transform>> Scan;    // subtrees looked through (the level, the ending); none: every root
    float FadedAlpha = 0.2f;   // alpha of faded geometry, 0..1
    float FadeSeconds = 0.08f; // seconds of a full fade either way (real time)
    float Margin = 1.0f;       // world units around the sight lines that count as in the way
    float NearRadius = 1.4f;   // world units around the camera that count as in the way

    void lateUpdate() override;
    void onDisable() override;

    // The sight lines run from `eye` to these points of the subject's bounds.
    static std::vector<eng::Vec3> sightPoints(const eng::Bounds& subject);
    // The subject's bounds: every active renderer under it.
    eng::Bounds subjectBounds() const;
    // Renderers faded now, or fading back.
    std::size_t fadedCount() const { return faded_.size(); }

    void reflect(eng::Reflector& r) override;

private:
    struct Faded {
        eng::Ref<eng::MeshRenderer> renderer;
        bool hadBlock = false;
        eng::MaterialPropertyBlock original;  // the block it had, put back when clear
        eng::Color color;                     // its own colour when the fade began
        float alpha = 1;                      // share of its own alpha drawn now
        bool inTheWay = false;
    };

    // Children of one crowded node with the depths (world z) their shapes span,
    // sorted by where each begins; `longest` bounds the search backwards.
    struct DepthEntry {
        float nearZ = 0, farZ = 0;
        eng::Ref<eng::Transform> child;
    };
    struct DepthIndex {
        std::size_t childCount = 0;
        float longest = 0;
        std::vector<DepthEntry> byDepth;
    };

    bool isLive() const;
    bool ignoredNode(const eng::Transform& node) const;
    // The enabled renderers under `node` that may reach into depths [near, far].
    void collect(const eng::Transform& node, float near, float far, std::vector<eng::MeshRenderer*>& out);
    const DepthIndex& depthIndex(const eng::Transform& node);
    void markInTheWay(const eng::Vec3& eye, const eng::Bounds& subject);
    void stepFades(float dt);
    void releaseAll();
    Faded* find(const eng::MeshRenderer& renderer);

    std::vector<Faded> faded_;
    std::unordered_map<const eng::Transform*, DepthIndex> depthIndices_;
    std::vector<eng::MeshRenderer*> nearby_;  // scratch of one frame
    std::vector<eng::MeshRenderer*> seen_;    // last live frame's nearby renderers
};

}  // namespace game
