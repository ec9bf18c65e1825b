#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/admob/AdError.h"
#include "sdk/admob/Request.h"

namespace engine {
class Engine;
}

namespace sdk::admob {

struct Reward {
    std::string type;
    double amount = 0;
};

// A full-screen ad that rewards the viewer who watches it to the end; each loaded ad shows
// once. Handlers run on the SDK's thread; setting one replaces the earlier one. Dropping the
// object ends its events.
class Rewarded {
  public:
    Rewarded(engine::Engine& app, std::string unitId);
    ~Rewarded();
    Rewarded(const Rewarded&) = delete;
    Rewarded& operator=(const Rewarded&) = delete;

    void onLoaded(std::function<void()> handler);
    void onFailedToLoad(std::function<void(const AdError&)> handler);
    void onOpening(std::function<void()> handler);
    void onFailedToShow(std::function<void(const AdError&)> handler);
    void onEarnedReward(std::function<void(const Reward&)> handler);
    void onClosed(std::function<void()> handler);

    void load(const Request& request);
    bool isLoaded() const;
    void show();  // fails to show with NotReady unless loaded

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace sdk::admob
