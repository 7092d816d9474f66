#pragma once
// One hidden window shared by the rendering tests of a program. Tests skip
// with a clear message only when this machine cannot make an OpenGL 3.3
// context at all.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace test {

inline eng::Renderer* sharedRenderer(std::string& whyNot) {
    static std::string error;
    static std::unique_ptr<eng::Renderer> renderer = [] {
        return eng::Renderer::create(eng::hiddenWindowConfig(180, 320), error);
    }();
    whyNot = error;
    return renderer.get();
}

#define SL_REQUIRE_RENDERER(var)                                                              \
    std::string whyNoRenderer_;                                                               \
    eng::Renderer* var = ::test::sharedRenderer(whyNoRenderer_);                              \
    if (!var) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << whyNoRenderer_

}  // namespace test
