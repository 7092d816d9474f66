#pragma once
// The game's own consent service. It answers consent updates a moment later
// (answerSeconds of unscaled time, on the main thread at the start of a frame),
// finds consent required for a player who has never answered (a configurable
// status) and shows its form as an overlay (a ConsentView, drawn by ConsentFormView). The player's answer
// is kept in the preferences store, so a returning player reads as obtained.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/data/StoreKeys.h"
#include "game/services/ConsentService.h"

namespace game {

class ConsentView;

struct LocalConsentConfig {
    int freshStatus = ConsentStatus::Required;  // what an update finds before the player has answered
    double answerSeconds = 0.25;                // = 0.25 s, unscaled, until an update or form load answers
    std::string updateError;                    // non-empty: every update fails with this message (offline)
    std::string formError;                      // non-empty: the form fails to load with this message
};

class LocalConsentService final : public eng::WorldSystem, public ConsentService {
public:
    static constexpr const char* kStatusKey = keys::ConsentStatus;    // 3 once the player has answered
    static constexpr const char* kChoiceKey = keys::ConsentPersonalised;  // 1 agreed, 0 declined

    explicit LocalConsentService(eng::World& world, LocalConsentConfig config = {});

    // --- ConsentService ---
    int Status() const override { return status_; }
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  std::function<void(ConsentError)> onAnswered) override;
    void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>)> onLoaded,
                         std::function<void(std::string error)> onFailed) override;

    // The last request's parameters (what a real service would have been sent).
    const ConsentRequestParameters& lastRequest() const { return lastRequest_; }
    // The form on screen, or null.
    ConsentView* formView() const { return view_.get(); }
    LocalConsentConfig& config() { return config_; }

    void beginFrame(eng::World& world) override;

private:
    friend class LocalConsentForm;
    void later(std::function<void()> answer);
    bool showForm(std::function<void(ConsentError)> onDismissed);
    void answered(bool personalised);

    eng::World& world_;
    LocalConsentConfig config_;
    int status_ = ConsentStatus::Undetermined;
    ConsentRequestParameters lastRequest_;
    struct Pending {
        double due = 0;  // unscaled seconds
        std::function<void()> answer;
    };
    std::vector<Pending> pending_;
    eng::Ref<ConsentView> view_;
    std::function<void(ConsentError)> onDismissed_;
};

}  // namespace game
