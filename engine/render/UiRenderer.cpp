/*
 * Draws the UI triangles that UiGeometry makes, over whatever the current framebuffer already
 * holds. init builds four programs from one vertex shader, turns the CPU-side UiArt into five
 * textures and records the vertex layout; it must succeed before anything is drawn. Each frame
 * prepare() lays out the UI and fills vertices_ and screen_, then drawPrepared() uploads those
 * vertices and issues one draw per run of equal source. The art object stays alive after the
 * upload, because prepare() still reads sprite rectangles and glyph layout from it.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Mipmaps.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Maps UI pixels with a bottom-left origin to clip space: on an 800 by 600 screen, (0, 0) becomes
// (-1, -1) and (400, 300) becomes (0, 0). All four programs share this stage, so the rim threshold
// is passed along even where the fragment shader ignores it.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRimEdge;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vRimEdge;
void main() {
    vUv = aUv;
    vColor = aColor;
    vRimEdge = aRimEdge;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Images: the sprite atlas's colour times the element's.
const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// Plain images: the element's colour alone.
const char* kPlainFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Texts: the element's colour with the glyph's coverage as alpha.
const char* kTextFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// Text rims: the element's rim colour where the rim channel passes the
// rim's threshold, with a soft step of about one atlas texel.
const char* kRimFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vRimEdge;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float closeness = texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(vRimEdge - 0.1, vRimEdge + 0.1, closeness));
}
)";

}  // namespace

// ready_ turns true only at the end of init, and init's failing returns all come before the first
// texture or buffer is made, so a false flag means there is nothing here to delete. Otherwise the
// GL context must still be current.
UiRenderer::~UiRenderer() {
    if (!ready_) return;
    const GlApi& gl = glApi();
    const GLuint textures[] = {sprites_, font_, bold_, fontRim_, boldRim_};
    gl.DeleteTextures(5, textures);
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteVertexArrays(1, &vao_);
}

// Returns a new texture that the caller owns and leaves it bound. With empty pixels the given size
// is replaced by 1 by 1, so the texture is still valid and a text sampling it gets zero coverage.
GLuint UiRenderer::upload(const std::vector<std::uint8_t>& pixels, int w, int h, bool rgba) {
    const GlApi& gl = glApi();
    GLuint tex = 0;
    gl.GenTextures(1, &tex);
    gl.BindTexture(GL_TEXTURE_2D, tex);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);  // font rows are single bytes
    std::vector<std::uint8_t> fallback;
    const std::uint8_t* data = pixels.data();
    if (pixels.empty()) {  // a font that did not load: one clear texel
        fallback.assign(rgba ? 4 : 1, 0);
        data = fallback.data();
        w = h = 1;
    }
    uploadWithMipmaps(data, w, h, rgba ? 4 : 1);
    // This filter reads the smaller levels, so it depends on the mipmaps uploaded just above.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Back to GL's default, which other uploads may count on.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return tex;
}

// Keeps one warning at most: a failure of the regular face takes precedence over one of the bold
// face. The result is never null, even when neither face loads.
std::unique_ptr<UiArt> UiArt::make(const UiFontPaths& fonts) {
    auto art = std::make_unique<UiArt>();
    std::string why;
    if (!art->regular.load(fonts.regular, why)) art->fontWarning = why + "; texts are not drawn";
    if (!art->bold.load(fonts.bold, why)) {
        if (art->fontWarning.empty()) art->fontWarning = why + "; bold texts use the regular face";
    }
    return art;
}

// Shaders come first so that a build error returns before any texture or buffer exists. Meant to
// run once per renderer: another run would overwrite the GL names without deleting the old
// objects.
bool UiRenderer::init(std::string& error, std::unique_ptr<UiArt> art) {
    art_ = std::move(art);
    UiSpriteAtlas& atlas = art_->atlas;
    UiFont& regular = art_->regular;
    UiFont& bold = art_->bold;
    if (!spriteProgram_.build("ui images", kVertex, kSpriteFragment, error)) return false;
    if (!textProgram_.build("ui texts", kVertex, kTextFragment, error)) return false;
    if (!plainProgram_.build("ui plain images", kVertex, kPlainFragment, error)) return false;
    if (!rimProgram_.build("ui text rims", kVertex, kRimFragment, error)) return false;
    const GlApi& gl = glApi();
    // A sampler uniform is set on the program in use, hence use() first. The plain program is left
    // out because it has no uAtlas. Unit 0 matches the ActiveTexture call in drawPrepared.
    for (const ShaderProgram* p : {&spriteProgram_, &textProgram_, &rimProgram_}) {
        p->use();
        gl.Uniform1i(p->uniform("uAtlas"), 0);
    }

    fontWarning_ = art_->fontWarning;
    if (!fontWarning_.empty()) log::warning(fontWarning_);

    sprites_ = upload(atlas.rgba(), atlas.width(), atlas.height(), true);
    font_ = upload(regular.pixels(), regular.atlasWidth(), regular.atlasHeight(), false);
    bold_ = upload(bold.pixels(), bold.atlasWidth(), bold.atlasHeight(), false);
    // The rim images have the same dimensions as the glyph images of their face.
    fontRim_ = upload(regular.rimPixels(), regular.atlasWidth(), regular.atlasHeight(), false);
    boldRim_ = upload(bold.rimPixels(), bold.atlasWidth(), bold.atlasHeight(), false);
    // The driver holds its own copies: ours would only add to the window's memory.
    atlas.releasePixels();
    regular.releasePixels();
    bold.releasePixels();

    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    // VertexAttribPointer stores the buffer bound at that moment in the vertex array, so both are
    // bound before the attributes are described. Locations 0 to 3 must match kVertex;
    // UiVertex::source is not an attribute, since drawPrepared reads it on the CPU to choose the
    // program.
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rimEdge)));
    gl.BindVertexArray(0);
    ready_ = true;
    return true;
}

void UiRenderer::draw(World& world, int viewportWidth, int viewportHeight) {
    prepare(world);
    drawPrepared(viewportWidth, viewportHeight);
}

// Clearing first means that a missing UI system or an unfinished init leaves no vertices, and
// drawPrepared then returns at once. layout() has to precede elements(), and screen_ is saved so
// that drawing needs no World.
void UiRenderer::prepare(World& world) {
    vertices_.clear();
    UiSystem* ui = world.system<UiSystem>();
    if (!ready_ || !ui) return;
    ui->layout(world);
    UiGeometry(art_->atlas, art_->regular, art_->bold).build(ui->elements(), vertices_);
    screen_ = ui->screenSize();
}

void UiRenderer::drawPrepared(int viewportWidth, int viewportHeight) {
    if (vertices_.empty()) return;

    const GlApi& gl = glApi();
    // These four states are put back at the end. The viewport, blend function, program and texture
    // binding stay as this pass leaves them.
    GLint depthTest = 0, cull = 0, blend = 0, depthMask = 1;
    gl.GetIntegerv(GL_DEPTH_TEST, &depthTest);
    gl.GetIntegerv(GL_CULL_FACE, &cull);
    gl.GetIntegerv(GL_BLEND, &blend);
    gl.GetIntegerv(GL_DEPTH_WRITEMASK, &depthMask);

    gl.Viewport(0, 0, viewportWidth, viewportHeight);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    // Alpha uses GL_ONE for the source so the target keeps its opacity: alpha 0.5 over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (const ShaderProgram* p : {&spriteProgram_, &textProgram_, &plainProgram_, &rimProgram_}) {
        p->use();
        gl.Uniform2f(p->uniform("uScreen"), screen_.x, screen_.y);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                  GL_STREAM_DRAW);
    // In draw order, one draw per run of triangles of the same source: each
    // fragment then samples one texture at most, with no branch between them.
    const GLuint textures[] = {sprites_, font_, bold_, 0, fontRim_, boldRim_};
    // Both tables are indexed by UiSource, so their order must follow the enum, and a new source
    // needs an entry in each. The 0 among the textures belongs to Plain, which binds nothing.
    const ShaderProgram* programs[] = {&spriteProgram_, &textProgram_, &textProgram_,
                                       &plainProgram_,  &rimProgram_,  &rimProgram_};
    const ShaderProgram* current = nullptr;
    // Six sprite vertices followed by twelve plain ones give the runs 0..6 and 6..18. Runs of the
    // same source that are not adjacent stay separate, as joining them would change what covers
    // what. The scan steps by 3 because the vertices of a triangle share one source.
    for (std::size_t first = 0; first < vertices_.size();) {
        const int source = std::clamp(static_cast<int>(vertices_[first].source), 0, 5);
        std::size_t end = first;
        while (end < vertices_.size() && static_cast<int>(vertices_[end].source) == source) end += 3;
        // Regular and bold text share a program, so going from one to the other changes just the
        // texture.
        if (programs[source] != current) (current = programs[source])->use();
        if (textures[source]) gl.BindTexture(GL_TEXTURE_2D, textures[source]);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(std::min(end, vertices_.size()) - first));
        first = end;
    }
    gl.BindVertexArray(0);

    if (depthTest) gl.Enable(GL_DEPTH_TEST);
    if (cull) gl.Enable(GL_CULL_FACE);
    if (!blend) gl.Disable(GL_BLEND);
    gl.DepthMask(depthMask ? GL_TRUE : GL_FALSE);
}

}  // namespace eng
