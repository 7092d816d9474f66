/*
 * Runs consent gathering as a chain of callbacks: update the status, load the form if one is
 * required, show it, report. GatherConsent wraps the caller's completion once and hands that
 * wrapper down the chain; it also clears IsFetching, so a new path must end in it or later
 * requests stay blocked. The service pointer is shared by the whole file and read afresh at each
 * step, because it can be replaced between callbacks.
 */
#include "game/services/ConsentManager.h"

#include <cctype>

#include "engine/core/World.h"
#include "game/services/MonetizationLogger.h"

namespace game {

namespace {

ConsentService* service = nullptr;

// Without a service the status reads as undetermined, so ConsentStillRequired is then true.
int currentStatus() { return service ? service->Status() : ConsentStatus::Undetermined; }

// The frozen game resumes even when the form's world is gone by now.
void setTimeScale(float scale) {
    if (eng::World::hasCurrent()) eng::World::current().setTimeScale(scale);
}

}  // namespace

// The pointer is stored without ownership: the installer keeps the service alive until it is
// replaced or reset. The returned one lets a caller put the old service back.
ConsentService* ConsentManager::SetService(ConsentService* s) {
    ConsentService* previous = service;
    service = s;
    return previous;
}

ConsentService* ConsentManager::Service() { return service; }

void ConsentManager::InstallAsGatherer() {
    Services::setConsentGatherer([](bool debugConsent, bool targetUnderAge, ConsentCompletion onComplete) {
        GatherConsent(debugConsent, targetUnderAge, std::move(onComplete));
    });
}

void ConsentManager::ResetStatics() {
    IsFetching = false;
    service = nullptr;
}

bool ConsentManager::ConsentStillRequired() { return currentStatus() == ConsentStatus::Undetermined; }

bool ConsentManager::IsHashedDeviceId(const std::string& id) {
    // Lower-case digits are refused: 32 times 'A' passes, 32 times 'a' does not. The cast below is
    // needed because isdigit is undefined for negative char values.
    if (id.size() != 32) return false;
    for (char c : id)
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    return true;
}

ConsentDebugSettings ConsentManager::GetDebugSettings() {
    ConsentDebugSettings settings;
    settings.geographyDisabled = true;
    settings.testDeviceHashedIds.push_back("SIMULATOR");
    // The empty fallback keeps a key that is not set apart from a malformed value: the first is
    // passed over silently, the second is logged.
    if (std::optional<std::string> id = Services::remoteConfig().GetValue(kTestDeviceKey, std::nullopt)) {
        if (IsHashedDeviceId(*id)) settings.testDeviceHashedIds.push_back(*id);
        else
            MonetizationLogger::Log(std::string("remote value ") + kTestDeviceKey + " '" + *id +
                                    "' is not 32 upper-case hexadecimal digits; only SIMULATOR is a test device");
    }
    return settings;
}

void ConsentManager::GatherConsent(bool debugConsent, bool targetUnderAge, ConsentCompletion onComplete) {
    MonetizationLogger::Log("GatherConsent");
    if (IsFetching) return;
    IsFetching = true;
    // The flag is cleared before the caller's completion runs, so that completion may itself start
    // a new request.
    ConsentCompletion done = [onComplete = std::move(onComplete)](int status, const std::string& message) {
        IsFetching = false;
        if (onComplete) onComplete(status, message);
    };
    MonetizationLogger::Log("isFetching");

    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = targetUnderAge;
    if (debugConsent) parameters.debugSettings = GetDebugSettings();

    if (!service) {
        // Here the completion runs before GatherConsent returns, so callers cannot count on a
        // later frame.
        done(ConsentStatus::Undetermined, "No consent service is available.");
        return;
    }
    service->RequestConsentInfoUpdate(parameters, [done](ConsentError error) {
        if (error) {
            done(currentStatus(), *error);
            return;
        }
        if (currentStatus() == ConsentStatus::Required && service) {
            service->LoadConsentForm([done](std::shared_ptr<ConsentForm> form) { ShowConsentForm(form, done); },
                                     [done](const std::string& loadError) { done(currentStatus(), loadError); });
            return;
        }
        done(currentStatus(), kAlreadyGathered);
    });
}

void ConsentManager::ShowConsentForm(const std::shared_ptr<ConsentForm>& consentForm, ConsentCompletion onComplete) {
    // Leaves before time is stopped: with no form there would be no dismissal to start it again.
    if (!consentForm) {
        if (onComplete) onComplete(currentStatus(), std::string(kShowFailed) + "no form was loaded");
        return;
    }
    // Time must stop before Show, not after it. A form may report failure from inside Show, as
    // LocalConsentForm does when another is up; stopping time afterwards would leave the game
    // frozen.
    setTimeScale(0);
    // The form is kept alive until it is dismissed.
    consentForm->Show([consentForm, onComplete = std::move(onComplete)](ConsentError error) {
        setTimeScale(1);
        if (onComplete) onComplete(currentStatus(), error ? std::string(kShowFailed) + *error : std::string(kShown));
    });
}

}  // namespace game
