#pragma once
// The consent service the game asks before it shows personalised adverts: it
// keeps the player's consent status, refreshes it on request and, where consent
// is required, hands out the form that asks for it. Every answer comes back on
// the game's main thread, on a later frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The consent statuses of the service.
namespace ConsentStatus {
inline constexpr int Undetermined = 0;
inline constexpr int NotRequired = 1;
inline constexpr int Required = 2;
inline constexpr int Obtained = 3;
}  // namespace ConsentStatus

// Settings a development build attaches to a request so its test devices are
// recognised wherever they are.
struct ConsentDebugSettings {
    bool geographyDisabled = true;
    std::vector<std::string> testDeviceHashedIds;
    friend bool operator==(const ConsentDebugSettings&, const ConsentDebugSettings&) = default;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

// Empty on success, else the error's message.
using ConsentError = std::optional<std::string>;

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Shows the form; onDismissed runs once the player has answered (or it failed to show).
    virtual void Show(std::function<void(ConsentError)> onDismissed) = 0;
};

class ConsentService {
public:
    virtual ~ConsentService() = default;
    virtual int Status() const = 0;
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          std::function<void(ConsentError)> onAnswered) = 0;
    virtual void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>)> onLoaded,
                                 std::function<void(std::string error)> onFailed) = 0;
};

}  // namespace game
