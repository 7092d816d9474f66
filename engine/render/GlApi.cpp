/*
 * Looks up the listed functions into a local table and copies it over the shared one only when all
 * were found, so a failed load leaves the earlier pointers in place.
 */
#include "engine/render/GlApi.h"

#include <SDL.h>

namespace eng {

namespace {
GlApi table;
}

const GlApi& glApi() { return table; }

bool loadGlApi(std::string& missing) {
    missing.clear();
    GlApi loaded;
#define SL_GL_LOAD(type, name)                                                              \
    loaded.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                \
    if (!loaded.name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    SL_GL_FUNCTIONS(SL_GL_LOAD)
#undef SL_GL_LOAD
    if (!missing.empty()) return false;
    table = loaded;
    return true;
}

}  // namespace eng
