/*
 * Turns the object tree under the catalogue into flat lists of moulds, parts and pieces, once, on
 * the first call that needs them. Each mould's children get their meaning from their names and
 * their PartId from their place in the parts list. Poses are folded downwards on the way, so that
 * holders without a mesh vanish where the maths allows it. A child that cannot be used is logged
 * and skipped, and reading goes on. Later changes to the tree are not seen, because the first
 * result is kept.
 */
#include "game/cakes/CakeParts.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"

namespace game {

namespace {

using Pose = CakeParts::Pose;

Pose localPose(const eng::Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

bool uniform(const eng::Vec3& s) { return std::abs(s.x - s.y) < 1e-6f && std::abs(s.y - s.z) < 1e-6f; }
// q and -q are the same rotation, hence the absolute value of w; the quaternion is taken to be of
// unit length.
bool unrotated(const eng::Quat& q) { return std::abs(std::abs(q.w) - 1) < 1e-7f; }

// `inner` seen from outside `outer`, when that is still a pose: a scale that is
// not the same on every axis cannot carry a rotated child.
std::optional<Pose> compose(const Pose& outer, const Pose& inner) {
    // Uneven scaling of a turned child would shear it, which position, rotation and scale cannot
    // express.
    if (!uniform(outer.scale) && !unrotated(inner.rotation)) return std::nullopt;
    return Pose{outer.position + outer.rotation * (outer.scale * inner.position), outer.rotation * inner.rotation,
                outer.scale * inner.scale};
}

// A holder without a mesh can dissolve into its children when each of them
// still has a pose of its own once the holder's is folded in.
bool dissolves(const eng::Transform& node, const Pose& pose) {
    // Inactive children are tested too, and a holder with no children passes, so it leaves no
    // piece behind.
    for (const eng::Transform* child : node.children())
        if (!compose(pose, localPose(*child))) return false;
    return true;
}

std::optional<CakeParts::Mesh> meshOf(const eng::GameObject& o) {
    const auto* r = o.getComponent<eng::MeshRenderer>();
    if (!r) return std::nullopt;
    return CakeParts::Mesh{r->shape, r->materialName, r->sharedMaterial()};
}

// Lays the active children of `node` out as pieces, folding holders without a
// mesh into their children. `pose` places the children relative to `parent`.
void addPieces(const eng::Transform& node, const Pose& pose, int parent, std::vector<CakeParts::Piece>& out) {
    for (const eng::Transform* child : node.children()) {
        const eng::GameObject& o = child->gameObject();
        if (!o.activeSelf()) continue;  // never drawn
        // Dereferencing is sound because callers pass either a pose that passed dissolves() for
        // this node or the identity, whose even scale composes with anything.
        const Pose placed = *compose(pose, localPose(*child));  // the caller checked it composes
        std::optional<CakeParts::Mesh> mesh = meshOf(o);
        if (!mesh && dissolves(*child, placed)) {
            addPieces(*child, placed, parent, out);
            continue;
        }
        out.push_back({o.name, placed, std::move(mesh), parent});
        // The piece just added is the parent, so its index is taken before the recursion appends
        // more; parents therefore always precede their children.
        addPieces(*child, Pose{}, static_cast<int>(out.size()) - 1, out);
    }
}

bool endsWith(std::string_view s, std::string_view end) {
    // Strictly longer, so a bare "_Good" does not match and the group name before the suffix is
    // never empty.
    return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

void CakeParts::SlotStart::reflect(eng::Reflector& r) {
    r.field("Slot", Slot);
    r.field("Starts", Starts);
}

void CakeParts::reflect(eng::Reflector& r) { r.field("Slots", Slots); }

const std::vector<CakeParts::Mould>& CakeParts::moulds() const {
    if (!moulds_) moulds_ = readTree();
    return *moulds_;
}

std::optional<std::pair<std::size_t, PartId>> CakeParts::find(std::string_view path) const {
    // Only the first slash splits the path; a part name is compared with everything after it.
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::vector<Mould>& all = moulds();
    for (std::size_t m = 0; m < all.size(); ++m) {
        if (all[m].name != path.substr(0, slash)) continue;
        for (std::size_t p = 0; p < all[m].parts.size(); ++p)
            if (all[m].parts[p].name == path.substr(slash + 1)) return std::pair{m, static_cast<PartId>(p)};
    }
    return std::nullopt;
}

std::vector<CakeParts::Mould> CakeParts::readTree() const {
    std::vector<Mould> out;
    for (const eng::Transform* child : transform().children()) out.push_back(readMould(child->gameObject()));
    return out;
}

CakeParts::Mould CakeParts::readMould(const eng::GameObject& node) const {
    Mould mould;
    mould.name = node.name;
    CupType& fresh = mould.fresh;
    fresh.Name = node.name;
    fresh.shown = node.activeSelf();
    const Pose mouldPose = localPose(node.transform());
    auto problem = [&](const std::string& what) {
        eng::log::error("CakeParts '" + gameObject().name + "', mould '" + node.name + "': " + what);
    };

    for (const eng::Transform* child : node.transform().children()) {
        const eng::GameObject& o = child->gameObject();
        const std::string_view name = o.name;
        // Checked before an id is handed out, so every id stays below kMaxMouldParts.
        if (mould.parts.size() >= kMaxMouldParts) {
            problem("more than " + std::to_string(kMaxMouldParts) + " parts; '" + o.name + "' and the rest are left out");
            break;
        }
        // The id is the index the part will get at the push_back below. Children skipped by a
        // continue use up no id, which keeps ids and indices equal.
        const auto id = static_cast<PartId>(mould.parts.size());
        Group group = nullptr;
        if (name == "Bacteria") {
            fresh.bacteria = id;
        } else if (name.starts_with("RainbowCream_")) {
            const std::string_view number = name.substr(std::string_view("RainbowCream_").size());
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
            // The whole rest of the name must be a number, so "3x" and an empty rest are refused.
            // The upper bound also limits the resize below.
            if (error != std::errc() || end != number.data() + number.size() || index >= kMaxMouldParts) {
                problem("the part '" + o.name + "' is no rainbow cream number; it is left out");
                continue;
            }
            // Gaps are filled with kNoPart: if only number 2 exists, entries 0 and 1 stay empty
            // and are reported after the loop.
            if (fresh.rainbowColor.size() <= index) fresh.rainbowColor.resize(index + 1, kNoPart);
            fresh.rainbowColor[index] = id;
        } else if (endsWith(name, "_Good") && (group = groupNamed(name.substr(0, name.size() - 5)))) {
            (fresh.*group).Good = id;
        } else if (endsWith(name, "_Bad") && (group = groupNamed(name.substr(0, name.size() - 4)))) {
            (fresh.*group).Bad = id;
        } else {
            problem("the part '" + o.name +
                    "' names nothing a cake shows (a group's '<Group>_Good' or '<Group>_Bad', 'Bacteria' or "
                    "'RainbowCream_<n>'); it is left out");
            continue;
        }
        // A part that is switched off is still catalogued with its id; only its state in the fresh
        // cake differs.
        fresh.setOn(id, o.activeSelf());

        Part part;
        part.name = o.name;
        part.mesh = meshOf(o);
        const std::optional<Pose> placed = compose(mouldPose, localPose(*child));
        part.pose = placed ? *placed : localPose(*child);
        if (!placed) problem("the mould's scale cannot carry the turned part '" + o.name + "'; it stands unscaled");
        // The filling's root is the pivot it rises about.
        part.keepsRoot = part.mesh || group == &CupType::Filled || !dissolves(*child, part.pose);
        // A kept root carries its own pose, so its pieces start from the identity; otherwise the
        // root's pose is folded into them and they are placed in the cake's space.
        addPieces(*child, part.keepsRoot ? Pose{} : part.pose, -1, part.pieces);
        mould.parts.push_back(std::move(part));
    }
    for (std::size_t i = 0; i < fresh.rainbowColor.size(); ++i)
        if (fresh.rainbowColor[i] == kNoPart) problem("there is no 'RainbowCream_" + std::to_string(i) + "'");

    // Runs after all children are read, since a group's variants may come in any order. Entries
    // apply in turn, so one that copies from an earlier entry's Slot gets the parts already
    // replaced there.
    for (const SlotStart& slot : Slots) {
        const Group from = groupNamed(slot.Slot), to = groupNamed(slot.Starts);
        if (!from || !to) {
            problem("the slot '" + slot.Slot + "' starting at '" + slot.Starts + "' names no part group; it is left as it is");
            continue;
        }
        fresh.*from = fresh.*to;
    }
    return mould;
}

}  // namespace game
