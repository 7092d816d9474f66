#pragma once
// The game manager as the run sees it: the runner, the main camera, the gameplay
// screen, and the calls by which the run reports what happened (a failed run, money
// paid by a gate or a pickup). The run owns this interface; the GameManager
// implements it, so nothing on the track needs to know the game's flow.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class Camera;
}  // namespace eng

namespace game {

class PlayerMovement;

class RunHub : public eng::Component {
public:
    // A parameterless event. Handlers are run-time wiring: a copy starts with none.
    // Invoking calls the handlers present when it began, in the order they were added.
    class OnChange {
    public:
        using Handler = std::function<void()>;
        using Id = int;

        OnChange() = default;
        OnChange(const OnChange&) {}
        OnChange& operator=(const OnChange&) { return *this; }

        Id add(Handler handler);
        bool remove(Id id);  // false when no handler has that id
        void invoke();
        int count() const { return static_cast<int>(handlers_.size()); }

    private:
        std::vector<std::pair<Id, Handler>> handlers_;
        Id nextId_ = 1;
    };

    // --- Designer-set (listed in the implementing component's reflection) ---
    eng::Ref<PlayerMovement> Player;
    eng::Ref<eng::GameObject> GamePlayScreen;
    eng::Ref<eng::GameObject> Key;  // template of the flying key
    eng::Ref<eng::Camera> MainCamera;
    OnChange OnShopUpgrade;  // raised by the shop when an item is selected

    // The scene's hub; looked up again (inactive ones too) when the stored one is gone.
    static RunHub* Instance();
    // Forgets the stored hub (a fresh process state for tests).
    static void ResetInstance();

    // --- What the run asks ---
    // The current level's difficulty (0 without a level).
    virtual int levelDifficulty() = 0;
    // Where the current level starts the runner; null without a level or a start.
    virtual eng::Transform* levelStart() = 0;
    // A roll against prob out of 10: true keeps an optional obstacle or machine.
    virtual bool CheckDifficulty(int prob) = 0;

    // --- What the run reports ---
    virtual void LvlFail(const std::string& reason) = 0;
    // The cash label over `at` for money a gate or pickup paid (type: the gate's ObjectType).
    virtual void cashLabel(eng::Transform& at, int amount, int type) = 0;
    // Coins fly into the coin counter from the coin fountain where it stands.
    virtual void coinsToCounter(int coins) = 0;
    // Coins fly into the coin counter from where `worldPoint` shows on the screen.
    virtual void coinsToCounterFrom(const eng::Vec3& worldPoint, int coins) = 0;

protected:
    // The stored hub; the implementing component claims it as it wakes.
    static inline eng::Ref<RunHub> instance;
};

}  // namespace game
