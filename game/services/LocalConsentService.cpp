/*
 * Acts as both the consent service and its form, with updates and form loads answered through one
 * queue. later stamps an answer with its due time and beginFrame runs those that have come due. A
 * loaded form only forwards Show to the service, which keeps one view and one dismissal callback
 * at a time. answered then stores the choice, removes the view and runs that callback.
 */
#include "game/services/LocalConsentService.h"

#include "game/services/ConsentView.h"

namespace game {

class LocalConsentForm final : public ConsentForm {
public:
    explicit LocalConsentForm(LocalConsentService& owner) : owner_(owner) {}
    void Show(std::function<void(ConsentError)> onDismissed) override {
        // Passed as a copy, so the callback is still intact here when showForm refuses.
        if (!owner_.showForm(onDismissed) && onDismissed) onDismissed("a consent form is already showing");
    }

private:
    LocalConsentService& owner_;
};

LocalConsentService::LocalConsentService(eng::World& world, LocalConsentConfig config)
    : world_(world), config_(std::move(config)) {
    // Only a stored Obtained is taken over; otherwise the status stays undetermined until an
    // update has answered.
    if (world_.prefs().getInt(kStatusKey, 0) == ConsentStatus::Obtained) status_ = ConsentStatus::Obtained;
}

void LocalConsentService::later(std::function<void()> answer) {
    pending_.push_back({world_.time().unscaledTime + config_.answerSeconds, std::move(answer)});
}

void LocalConsentService::beginFrame(eng::World& world) {
    const double now = world.time().unscaledTime;
    // Answers may ask again (a form load after an update): run a snapshot of the due ones.
    std::vector<std::function<void()>> due;
    // Due answers leave the queue before the first one runs, since an answer that calls later
    // would change the vector under the loop. With 0.25 s, an update asked for at 10.0 is due at
    // 10.25, and a form load it then requests at 10.5.
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > now + eng::kTimeEpsilon) return false;
        due.push_back(std::move(p.answer));
        return true;
    });
    for (auto& answer : due) answer();
}

void LocalConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                   std::function<void(ConsentError)> onAnswered) {
    lastRequest_ = parameters;
    later([this, onAnswered = std::move(onAnswered)] {
        // The configuration is read when the answer runs, so a change made through config() while
        // it waits still counts.
        if (!config_.updateError.empty()) {
            if (onAnswered) onAnswered(config_.updateError);
            return;
        }
        const bool answeredBefore = world_.prefs().getInt(kStatusKey, 0) == ConsentStatus::Obtained;
        status_ = answeredBefore ? ConsentStatus::Obtained : config_.freshStatus;
        if (onAnswered) onAnswered(std::nullopt);
    });
}

void LocalConsentService::LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>)> onLoaded,
                                          std::function<void(std::string error)> onFailed) {
    later([this, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
        if (!config_.formError.empty()) {
            if (onFailed) onFailed(config_.formError);
            return;
        }
        if (onLoaded) onLoaded(std::make_shared<LocalConsentForm>(*this));
    });
}

bool LocalConsentService::showForm(std::function<void(ConsentError)> onDismissed) {
    if (view_) return false;
    onDismissed_ = std::move(onDismissed);
    view_ = &ConsentView::create(world_, [this](bool personalised) { answered(personalised); });
    return true;
}

void LocalConsentService::answered(bool personalised) {
    // Either choice counts as obtained: declining stores status 3 with choice 0.
    world_.prefs().setInt(kStatusKey, ConsentStatus::Obtained);
    world_.prefs().setInt(kChoiceKey, personalised ? 1 : 0);
    status_ = ConsentStatus::Obtained;
    if (ConsentView* view = view_.get()) eng::destroy(view->gameObject());
    // Cleared at once, so the completion can show another form without being refused.
    view_ = nullptr;
    // Taken off first: the completion may ask again.
    auto done = std::move(onDismissed_);
    // Moving does not promise to leave a function empty, so it is emptied explicitly.
    onDismissed_ = nullptr;
    if (done) done(std::nullopt);
}

}  // namespace game
