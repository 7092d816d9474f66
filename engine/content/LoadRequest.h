#pragma once
// An asynchronous load of a content file, as returned by Resources::loadAsync.
// It reports done on a later frame, never the frame it was asked for in, so a
// timed sequence waiting on it always waits at least one frame.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/GameObject.h"

namespace eng {

class LoadRequest {
public:
    LoadRequest(std::string path, std::uint64_t requestedInFrame)
        : path_(std::move(path)), requestedInFrame_(requestedInFrame) {}

    const std::string& path() const { return path_; }
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // The loaded template's root once done; null on error (and if the template
    // has since been unloaded).
    GameObject* result() const { return result_.get(); }
    const ContentError* error() const { return error_ ? &*error_ : nullptr; }

private:
    friend class Resources;

    std::string path_;
    std::uint64_t requestedInFrame_;
    bool done_ = false;
    Ref<GameObject> result_;
    std::optional<ContentError> error_;
};

}  // namespace eng
