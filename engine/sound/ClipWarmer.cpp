#include "engine/sound/ClipWarmer.h"

namespace eng {

ClipWarmer::~ClipWarmer() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    if (worker_.joinable()) worker_.join();
}

void ClipWarmer::warm(const std::vector<ClipHandle>& clips) {
    std::lock_guard lock(mutex_);
    for (const ClipHandle& clip : clips)
        if (clip && !clip->ready()) queue_.push_back(clip);
    if (busy_ || queue_.empty()) return;
    // A worker that emptied the queue has let go of the lock for good: joining it is quick.
    if (worker_.joinable()) worker_.join();
    busy_ = true;
    worker_ = std::thread([this] { run(); });
}

void ClipWarmer::finish() {
    std::thread done;
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) return;
        done = std::move(worker_);
    }
    done.join();  // the worker ends once the queue is empty
}

void ClipWarmer::run() {
    for (;;) {
        ClipHandle next;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                busy_ = false;
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        next->pcm();
    }
}

}  // namespace eng
