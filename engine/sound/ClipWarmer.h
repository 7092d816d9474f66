#pragma once
// Makes the samples of deferred clips on a worker thread, so an audio device
// that starts pulling does not wait for the game's music to be synthesised and
// the first frame does not pay for it. Clips already made are skipped; the
// destructor drops what is still queued and waits for the clip in hand.
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/sound/AudioClip.h"

namespace eng {

class ClipWarmer {
public:
    ClipWarmer() = default;
    ClipWarmer(const ClipWarmer&) = delete;
    ClipWarmer& operator=(const ClipWarmer&) = delete;
    ~ClipWarmer();

    // Queues the clips that are not made yet, in order; starts the worker when idle.
    void warm(const std::vector<ClipHandle>& clips);
    // Waits until everything queued so far is made (tests, shutdown).
    void finish();

private:
    void run();

    std::mutex mutex_;
    std::deque<ClipHandle> queue_;
    std::thread worker_;
    bool busy_ = false;  // the worker is running (guarded by mutex_)
};

}  // namespace eng
