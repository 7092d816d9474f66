#pragma once
// The frame is drawn here, offscreen, when the window's shape differs from
// the game's: the scene and the UI fill this buffer (the size of the
// drawable, as they always draw), and present() scales it into the letterbox
// of the window with black bars around it.
#include <string>

#include "app/WindowLetterbox.h"

namespace app {

class WindowFramebuffer {
public:
    WindowFramebuffer() = default;
    ~WindowFramebuffer();
    WindowFramebuffer(const WindowFramebuffer&) = delete;
    WindowFramebuffer& operator=(const WindowFramebuffer&) = delete;

    // Makes the buffer the drawing target, (re)made at this size. Needs the
    // window's context current; false, with the reason, when it cannot be made.
    bool bind(int width, int height, std::string& error);
    // Back to the window: clears it black and scales the buffer into `box`.
    void present(const Letterbox& box, int drawableWidth, int drawableHeight);

private:
    void release();

    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace app
