#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

namespace eng {

std::unique_ptr<Renderer> Renderer::create(const WindowConfig& config, std::string& error) {
    auto window = RenderWindow::open(config, error);
    if (!window) return nullptr;
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = std::move(window);
    if (!r->scene_.init(error)) return nullptr;
    return r;
}

int Renderer::width() const {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    return h;
}

void Renderer::syncCamera(World& world) const {
    if (Camera* cam = Camera::main(world)) cam->setScreenSize(width(), height());
}

void Renderer::render(const RenderFrame& frame) { scene_.draw(frame, width(), height()); }

PixelImage Renderer::readPixels() const { return readBackBuffer(width(), height()); }

bool Renderer::saveScreenshot(const std::string& path, std::string& error) const {
    return writePng(readPixels(), path, error);
}

void Renderer::present() { window_->swap(); }

}  // namespace eng
