#include "engine/core/Repoint.h"

namespace eng {

namespace {

class Repointer final : public Reflector {
public:
    explicit Repointer(const CloneMap& map) : map_(map) {}

    void value(const char*, int&, const FieldRange&) override {}
    void value(const char*, float&, const FieldRange&) override {}
    void value(const char*, bool&) override {}
    void value(const char*, std::string&) override {}
    void value(const char*, Vec2&) override {}
    void value(const char*, Vec3&) override {}
    void value(const char*, Vec4&) override {}
    void value(const char*, Quat&) override {}
    void value(const char*, Color&) override {}
    void value(const char*, AnimationCurve&) override {}
    void value(const char*, Gradient&) override {}
    void enumValue(const char*, int&, const EnumNames&) override {}

    void reference(const char*, RefAccess& ref) override {
        auto it = map_.find(ref.get());
        if (it != map_.end()) ref.set(it->second);
    }
    void array(const char*, ArrayAccess& items) override {
        for (std::size_t i = 0; i < items.size(); ++i) items.element(i, *this);
    }
    void record(const char*, RecordAccess& fields) override { fields.fields(*this); }

private:
    const CloneMap& map_;
};

}  // namespace

void repointReferences(Component& copy, const CloneMap& originalToCopy) {
    Repointer r(originalToCopy);
    copy.reflect(r);
}

}  // namespace eng
