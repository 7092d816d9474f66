#pragma once
// Consent gathering at start-up, over the consent service. One request at a
// time: a request made while another is in flight is dropped and its completion
// never runs. When the service says consent is required, the form is loaded and
// shown with the game frozen behind it (time scale 0 until it is dismissed).
//
//   status after the update   what happens
//   error                     onComplete(status, the error's message)
//   required (2)              load the form, show it, onComplete once dismissed
//   anything else             onComplete(status, kAlreadyGathered)
#include <memory>
#include <string>

#include "game/services/ConsentService.h"
#include "game/services/Services.h"

namespace game {

class ConsentManager {
public:
    static constexpr const char* kAlreadyGathered = "Consent has already been gathered or not required.";
    static constexpr const char* kShown = "Consent showed successfully";
    static constexpr const char* kShowFailed = "Failed to show consent form with error: ";
    // Remote configuration key of the development device's hashed identifier
    // (32 upper-case hexadecimal digits) used with debug consent.
    static constexpr const char* kTestDeviceKey = "ConsentTestDevice";

    // A consent request is in flight.
    static inline bool IsFetching = false;

    // True while the consent status is undetermined.
    static bool ConsentStillRequired();
    static void GatherConsent(bool debugConsent, bool targetUnderAge, ConsentCompletion onComplete);
    static void ShowConsentForm(const std::shared_ptr<ConsentForm>& consentForm, ConsentCompletion onComplete);
    // Geography disabled; the test devices "SIMULATOR" and, when configured, the
    // development device (kTestDeviceKey).
    static ConsentDebugSettings GetDebugSettings();

    // The consent service asked; null: none (every request then answers undetermined).
    static ConsentService* SetService(ConsentService* service);  // returns the one it replaces
    static ConsentService* Service();
    // Wires GatherConsent as the consent gathering the ad service starts.
    static void InstallAsGatherer();

    static bool IsHashedDeviceId(const std::string& id);
    static void ResetStatics();
};

}  // namespace game
