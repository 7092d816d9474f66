/*
 * Takes consent requests through ConsentManager and a local consent service, from the request to
 * the completion that reports a status and a message. Requests go through static calls, while the
 * service runs in the test's world and answers on later frames, so each test steps the world
 * before it looks at the answers. Where a form is needed, the test presses its buttons directly.
 * The manager's state is static and outlives a test, which is why it is reset on both sides of
 * each one.
 */
#include "game/services/ConsentManager.h"

#include <gtest/gtest.h>

#include "Fakes.h"
#include "engine/ui/Button.h"
#include "game/presentation/ConsentFormView.h"
#include "game/services/LocalConsentService.h"

using game::ConsentManager;
using game::ConsentStatus::NotRequired;
using game::ConsentStatus::Obtained;
using game::ConsentStatus::Required;
using game::ConsentStatus::Undetermined;

namespace {

// What one completion reported. The defaulted comparison lets whole lists of answers be compared,
// so an extra or missing completion fails as well as a wrong one.
struct Answer {
    int status = -1;
    std::string message;
    friend bool operator==(const Answer&, const Answer&) = default;
};

// Wires the consent service into a fresh world. TearDown() resets the manager before the members
// are destroyed, while the service it was given still exists.
struct ConsentFixture : ::testing::Test {
    eng::World world;
    game::testing::LogCapture log;
    game::testing::ServiceFakes fakes;
    game::LocalConsentService* consent = nullptr;
    std::vector<Answer> answers;

    void SetUp() override {
        ConsentManager::ResetStatics();
        consent = &world.addSystem<game::LocalConsentService>(world);
        ConsentManager::SetService(consent);
    }
    void TearDown() override { ConsentManager::ResetStatics(); }

    game::ConsentCompletion record() {
        return [this](int status, const std::string& message) { answers.push_back({status, message}); };
    }
    // Picks the consent trace out of the info log and cuts off its 14-character prefix, leaving
    // only the message.
    std::vector<std::string> monetizationLines() const {
        std::vector<std::string> out;
        for (const std::string& line : log.infos)
            if (line.starts_with("monetization: ")) out.push_back(line.substr(14));
        return out;
    }
};

}  // namespace

TEST_F(ConsentFixture, EachStatusCompletesWithItsMessage) {
    struct Case {
        const char* name;
        int freshStatus;
        std::string updateError, formError;
        Answer expected;
    };
    // A failed update and a failed form differ in status: the first leaves it undetermined, the
    // second keeps Required, since the update itself went through. Both pass on the service's own
    // error text.
    const Case cases[] = {
        // First: a failed update leaves the status as it was, undetermined on a fresh install.
        {"update fails", Required, "the network is down", "", {Undetermined, "the network is down"}},
        {"undetermined", Undetermined, "", "", {Undetermined, ConsentManager::kAlreadyGathered}},
        {"not required", NotRequired, "", "", {NotRequired, ConsentManager::kAlreadyGathered}},
        {"obtained", Obtained, "", "", {Obtained, ConsentManager::kAlreadyGathered}},
        {"form fails to load", Required, "", "no form for this region", {Required, "no form for this region"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // The 0.25 lies between the two checks below: no answer may have come at 0.2 s, and it
        // must be there by 0.7 s.
        consent->config() = {c.freshStatus, 0.25, c.updateError, c.formError};
        ConsentManager::GatherConsent(false, false, record());
        EXPECT_TRUE(ConsentManager::IsFetching);
        world.runFor(0.2, 0.1f);
        EXPECT_TRUE(answers.empty()) << "the service answers on a later frame";
        world.runFor(0.5, 0.1f);
        EXPECT_EQ(answers, (std::vector<Answer>{c.expected}));
        EXPECT_FALSE(ConsentManager::IsFetching);
        EXPECT_EQ(consent->formView(), nullptr);
        // True for the undetermined status alone. A Required status whose form failed to load
        // gives false here.
        EXPECT_EQ(ConsentManager::ConsentStillRequired(), c.expected.status == Undetermined);
    }
}

TEST_F(ConsentFixture, ARequiredConsentShowsTheFormWithTheGameFrozenUntilItIsAnswered) {
    ConsentManager::GatherConsent(false, true, record());
    world.runFor(1.0, 0.1f);
    ASSERT_NE(consent->formView(), nullptr);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(consent->lastRequest().tagForUnderAgeOfConsent);

    // Pressing the button completes the request at once: the time scale, the answer and the saved
    // choice are checked without another frame.
    consent->formView()->consentButton()->onClick.invoke();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(answers, (std::vector<Answer>{{Obtained, ConsentManager::kShown}}));
    EXPECT_FALSE(ConsentManager::IsFetching);
    // The fallback of -1 tells a choice that was never saved from a saved 1.
    EXPECT_EQ(world.prefs().getInt(game::LocalConsentService::kChoiceKey, -1), 1);

    // The answer is kept: the next start finds consent obtained without a form.
    game::LocalConsentService restarted(world);
    EXPECT_EQ(restarted.Status(), Obtained);
}

TEST_F(ConsentFixture, ASecondRequestWhileOneIsInFlightIsDroppedWithoutItsCompletion) {
    bool secondCompleted = false;
    ConsentManager::GatherConsent(false, false, record());
    ConsentManager::GatherConsent(false, false, [&](int, const std::string&) { secondCompleted = true; });
    world.runFor(1.0, 0.1f);
    ASSERT_NE(consent->formView(), nullptr) << "the first request's form";
    // Declining also ends in Obtained with the same message: the status says that the form was
    // answered, not which button was pressed.
    consent->formView()->declineButton()->onClick.invoke();
    world.runFor(1.0, 0.1f);
    EXPECT_EQ(answers, (std::vector<Answer>{{Obtained, ConsentManager::kShown}}));
    EXPECT_FALSE(secondCompleted);
    // The comparison is exact in number and order, so any further info line with the monetization
    // prefix on this path has to be added here.
    EXPECT_EQ(monetizationLines(), (std::vector<std::string>{"GatherConsent", "isFetching", "GatherConsent"}));

    // Once the first has completed a new request goes through.
    ConsentManager::GatherConsent(false, false, record());
    world.runFor(1.0, 0.1f);
    // No button is pressed this time, so the second answer can arrive only because the manager is
    // free again and no form waits for the player.
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(ConsentFixture, DebugConsentSendsTheTestDevicesFromTheRemoteSetting) {
    struct Case {
        const char* name;
        std::optional<std::string> remoteId;
        std::vector<std::string> expectedIds;
    };
    // 32 upper-case hexadecimal digits, the form accepted as a hashed id. The lower-case and the
    // short value below are left out of the list, and "SIMULATOR" is sent in each case.
    const std::string id = "0123456789ABCDEF0123456789ABCDEF";
    const Case cases[] = {
        {"no setting", std::nullopt, {"SIMULATOR"}},
        {"a hashed id", id, {"SIMULATOR", id}},
        {"lower case is no hashed id", "0123456789abcdef0123456789abcdef", {"SIMULATOR"}},
        {"too short", "ABC", {"SIMULATOR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the id left by the case before; the first case needs the key to be absent.
        fakes.remoteConfig.values.clear();
        if (c.remoteId) fakes.remoteConfig.values[ConsentManager::kTestDeviceKey] = *c.remoteId;
        // With no consent required the request finishes without a form, so nothing has to be
        // pressed between cases.
        consent->config().freshStatus = NotRequired;
        ConsentManager::GatherConsent(true, false, record());
        // Checked before any frame runs: the request reaches the service within the
        // GatherConsent() call, and only the answer comes later.
        ASSERT_TRUE(consent->lastRequest().debugSettings);
        EXPECT_TRUE(consent->lastRequest().debugSettings->geographyDisabled);
        EXPECT_EQ(consent->lastRequest().debugSettings->testDeviceHashedIds, c.expectedIds);
        // Lets the request finish. One still in flight would make the manager drop the next case's
        // request, and lastRequest() would then show the old ids.
        world.runFor(0.5, 0.1f);
    }
    ConsentManager::GatherConsent(false, false, record());
    EXPECT_FALSE(consent->lastRequest().debugSettings) << "no debug settings without debug consent";
}
