#pragma once
// What a tween drives. The tween system owns the timing (delay, loops, eases);
// a TweenValue only reads the property once at startup and writes it from
// the sampled progress.
#include <functional>
#include <type_traits>

#include "engine/math/Math.h"

namespace eng {

// One evaluation of a tween.
struct TweenSample {
    float t = 0;      // linear progress through the current leg, 0..1 (already mirrored on a yoyo way back)
    float eased = 0;  // t through the tween's ease; may leave 0..1 (back, elastic, curves)
    int legs = 0;     // whole changes to add first: the completed legs of an incremental tween, else 0
    bool atEnd = false;  // final loop finished forwards: write the end value exactly
};

class TweenValue {
public:
    virtual ~TweenValue() = default;
    // On the first update past the delay: read the start from the property and
    // settle the end (a relative tween's end is start + by).
    virtual void begin(bool relative) = 0;
    virtual void apply(const TweenSample& sample) = 0;
};

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                    std::is_same_v<T, Vec4> || std::is_same_v<T, Color>;

// Any property reached through a getter and a setter. Colours blend per channel, alpha included.
template <Tweenable T>
class PropertyValue final : public TweenValue {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyValue(Getter get, Setter set, T endOrBy) : get_(std::move(get)), set_(std::move(set)), end_(endOrBy) {}

    void begin(bool relative) override {
        start_ = get_();
        if (relative) end_ = add(start_, end_);
        change_ = sub(end_, start_);
    }

    void apply(const TweenSample& s) override {
        if (s.atEnd && s.legs == 0) {
            set_(end_);
            return;
        }
        set_(add(start_, scale(change_, static_cast<float>(s.legs) + s.eased)));
    }

private:
    static T add(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Color>) return Color::fromVec(a.vec() + b.vec());
        else return a + b;
    }
    static T sub(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Color>) return Color::fromVec(a.vec() - b.vec());
        else return a - b;
    }
    static T scale(const T& a, float k) {
        if constexpr (std::is_same_v<T, Color>) return Color::fromVec(a.vec() * k);
        else return a * k;
    }

    Getter get_;
    Setter set_;
    T start_{};
    T end_{};
    T change_{};
};

}  // namespace eng
