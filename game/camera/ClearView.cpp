#include "game/camera/ClearView.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraBrain.h"
#include "engine/graphics/CameraOffset.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/VirtualCamera.h"

namespace game {

namespace {
// Corners pulled this share of the way towards the centre, so the sight lines
// end inside the runner's shapes rather than on the empty corners of its box.
constexpr float kCornerInset = 0.25f;
// A renderer already this see-through on its own is never in the way.
constexpr float kSeeThroughAlpha = 0.5f;
// A node with more children than this keeps them sorted by depth.
constexpr std::size_t kCrowded = 8;
// How far along z the parts of a track item may move from where they stood when
// it was sorted in (a press coming down, a swinging hammer), world units.
constexpr float kItemSway = 3;
}  // namespace

std::vector<eng::Vec3> ClearView::sightPoints(const eng::Bounds& subject) {
    const eng::Vec3 centre = subject.center();
    const eng::Vec3 half = subject.size() * (0.5f * (1 - kCornerInset));
    std::vector<eng::Vec3> points{centre};
    for (int corner = 0; corner < 8; ++corner)
        points.push_back(centre + eng::Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                            corner & 4 ? half.z : -half.z));
    return points;
}

eng::Bounds ClearView::subjectBounds() const {
    eng::Bounds box = eng::Bounds::empty();
    if (const eng::Transform* subject = Subject.get())
        for (const eng::MeshRenderer* r : subject->gameObject().getComponentsInChildren<eng::MeshRenderer>())
            if (r->enabled()) box = box.merged(eng::worldBounds(*r));
    return box;
}

bool ClearView::isLive() const {
    const eng::VirtualCamera* own = getComponent<eng::VirtualCamera>();
    if (!own) return true;  // a plain rig: the main camera is what it frames for
    const eng::CameraBrain* brain = world().system<eng::CameraBrain>();
    return brain && brain->liveCamera() == own;
}

bool ClearView::ignoredNode(const eng::Transform& node) const {
    if (&node == Subject.get()) return true;
    for (const eng::Ref<eng::Transform>& root : Ignore)
        if (&node == root.get()) return true;
    return false;
}

const ClearView::DepthIndex& ClearView::depthIndex(const eng::Transform& node) {
    DepthIndex& index = depthIndices_[&node];
    const std::vector<eng::Transform*>& children = node.children();
    if (index.childCount == children.size()) return index;
    // An item that leaves (a cake picked up) only drops out; new ones mean a new sort.
    if (children.size() < index.childCount) {
        std::erase_if(index.byDepth, [&node](const DepthEntry& e) { return !e.child || e.child->parent() != &node; });
        index.childCount = children.size();
        if (index.byDepth.size() == children.size()) return index;
    }
    index.childCount = children.size();
    index.byDepth.clear();
    index.longest = 0;
    for (eng::Transform* child : children) {
        eng::Bounds span = eng::Bounds::empty();
        for (const eng::MeshRenderer* r : child->gameObject().getComponentsInChildren<eng::MeshRenderer>(true))
            span = span.merged(eng::worldBounds(*r));
        const float z = child->position().z;
        DepthEntry entry{span.isEmpty() ? z : span.min.z, span.isEmpty() ? z : span.max.z, child};
        index.longest = std::max(index.longest, entry.farZ - entry.nearZ);
        index.byDepth.push_back(std::move(entry));
    }
    std::sort(index.byDepth.begin(), index.byDepth.end(),
              [](const DepthEntry& a, const DepthEntry& b) { return a.nearZ < b.nearZ; });
    return index;
}

void ClearView::collect(const eng::Transform& node, float near, float far, std::vector<eng::MeshRenderer*>& out) {
    const eng::GameObject& object = node.gameObject();
    if (!object.activeSelf() || ignoredNode(node)) return;
    for (const std::unique_ptr<eng::Component>& c : object.components())
        if (auto* r = eng::componentCast<eng::MeshRenderer>(c.get()); r && r->enabled()) out.push_back(r);
    const std::vector<eng::Transform*>& children = node.children();
    if (children.size() <= kCrowded) {
        for (const eng::Transform* child : children) collect(*child, near, far, out);
        return;
    }
    const DepthIndex& index = depthIndex(node);
    const float lo = near - kItemSway, hi = far + kItemSway;
    auto from = std::lower_bound(index.byDepth.begin(), index.byDepth.end(), lo - index.longest,
                                 [](const DepthEntry& e, float z) { return e.nearZ < z; });
    for (auto it = from; it != index.byDepth.end() && it->nearZ <= hi; ++it)
        if (const eng::Transform* child = it->child.get(); child && it->farZ >= lo) collect(*child, near, far, out);
}

ClearView::Faded* ClearView::find(const eng::MeshRenderer& renderer) {
    for (Faded& f : faded_)
        if (f.renderer.get() == &renderer) return &f;
    return nullptr;
}

void ClearView::lateUpdate() {
    if (!isLive()) {
        releaseAll();
        return;
    }
    for (Faded& f : faded_) f.inTheWay = false;
    // Where the camera will stand this frame: this rig, shifted by its offset
    // extension as the virtual camera will shift it.
    eng::Vec3 eye = transform().position();
    if (const auto* extension = getComponent<eng::CameraOffset>(); extension && extension->enabled())
        eye += transform().rotation() * extension->offset;
    if (!getComponent<eng::VirtualCamera>())
        if (const eng::Camera* main = eng::Camera::main(world())) eye = main->transform().position();
    const eng::Bounds subject = subjectBounds();
    if (!subject.isEmpty()) markInTheWay(eye, subject);
    stepFades(time().unscaledDeltaTime);
}

void ClearView::markInTheWay(const eng::Vec3& eye, const eng::Bounds& subject) {
    const std::vector<eng::Vec3> points = sightPoints(subject);
    const eng::Bounds region = subject.merged({eye, eye}).grown(std::max(Margin, NearRadius));
    nearby_.clear();
    if (Scan.empty()) {
        for (const eng::GameObject* root : world().roots()) collect(root->transform(), region.min.z, region.max.z, nearby_);
    } else {
        for (const eng::Ref<eng::Transform>& root : Scan)
            if (const eng::Transform* t = root.get(); t && t->gameObject().activeInHierarchy())
                collect(*t, region.min.z, region.max.z, nearby_);
    }
    for (eng::MeshRenderer* r : nearby_) {
        // One read of the matrix serves the region test and the shape's frame.
        const eng::Mat4 m = r->transform().localToWorldMatrix();
        if (!eng::worldBounds(m, r->shape).overlaps(region)) continue;
        // The near test, then each sight line, against the shape's frame worked out once.
        const eng::ShapeFrame frame(m, r->shape);
        if (frame.flat) continue;  // a flattened shape is hit by no sight line
        const eng::Vec3 localEye = frame.toLocal(eye);
        bool inTheWay = frame.segmentHits(localEye, localEye, NearRadius);
        for (std::size_t i = 0; i < points.size() && !inTheWay; ++i)
            inTheWay = frame.segmentHits(localEye, frame.toLocal(points[i]), Margin);
        if (!inTheWay) continue;
        if (Faded* f = find(*r)) {
            f->inTheWay = true;
            continue;
        }
        if (r->drawColor().a < kSeeThroughAlpha) continue;
        Faded f;
        f.renderer = r;
        f.hadBlock = r->hasPropertyBlock();
        if (f.hadBlock) r->getPropertyBlock(f.original);
        f.color = r->drawColor();
        f.inTheWay = true;
        // Looked up only when something starts to fade, which is rare: no sort a frame.
        if (std::find(seen_.begin(), seen_.end(), r) == seen_.end()) f.alpha = FadedAlpha;  // it just came on
        faded_.push_back(std::move(f));
    }
    std::swap(seen_, nearby_);
}

void ClearView::stepFades(float dt) {
    const float rate = FadeSeconds > 0 ? (1 - FadedAlpha) * dt / FadeSeconds : 1;
    // Mark, then sweep: entries that are clear again go after their block is back.
    for (Faded& f : faded_) {
        eng::MeshRenderer* r = f.renderer.get();
        if (!r) continue;
        const float target = f.inTheWay ? FadedAlpha : 1.0f;
        f.alpha = f.alpha < target ? std::min(target, f.alpha + rate) : std::max(target, f.alpha - rate);
        if (f.alpha >= 1 && !f.inTheWay) {
            if (f.hadBlock) r->setPropertyBlock(f.original);
            else r->clearPropertyBlock();
            f.renderer = nullptr;
            continue;
        }
        eng::MaterialPropertyBlock block = f.hadBlock ? f.original : eng::MaterialPropertyBlock{};
        eng::Color c = f.color;
        c.a *= f.alpha;
        block.setColor(eng::kColorProperty, c);
        r->setPropertyBlock(block);
    }
    std::erase_if(faded_, [](const Faded& f) { return !f.renderer; });
}

void ClearView::releaseAll() {
    for (Faded& f : faded_)
        if (eng::MeshRenderer* r = f.renderer.get()) {
            if (f.hadBlock) r->setPropertyBlock(f.original);
            else r->clearPropertyBlock();
        }
    faded_.clear();
    seen_.clear();
}

void ClearView::onDisable() { releaseAll(); }

void ClearView::reflect(eng::Reflector& r) {
    r.field("Subject", Subject);
    r.field("Ignore", Ignore);
    r.field("Scan", Scan);
    r.field("FadedAlpha", FadedAlpha, {0, 1});
    r.field("FadeSeconds", FadeSeconds, {0, 10});
    r.field("Margin", Margin, {0, 10});
    r.field("NearRadius", NearRadius, {0, 50});
}

}  // namespace game
