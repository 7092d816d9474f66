/*
 * Walks a cloned component's references through reflect() and replaces each one that is a key of
 * the clone map with the object mapped to it.
 */
#include "engine/core/Repoint.h"

namespace eng {

namespace {

class Repointer final : public FieldWalker {
public:
    explicit Repointer(const CloneMap& map) : map_(map) {}

    void reference(const char*, RefAccess& ref) override {
        auto it = map_.find(ref.get());
        if (it != map_.end()) ref.set(it->second);
    }

private:
    const CloneMap& map_;
};

}  // namespace

void repointReferences(Component& copy, const CloneMap& originalToCopy) {
    Repointer r(originalToCopy);
    copy.reflect(r);
}

}  // namespace eng
