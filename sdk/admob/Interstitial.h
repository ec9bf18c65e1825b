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

// A full-screen ad shown between screens; each loaded ad shows once. Handlers run on the SDK's
// thread; setting one replaces the earlier one.
class Interstitial {
  public:
    Interstitial(engine::Engine& app, std::string unitId);
    ~Interstitial();  // destroys it
    Interstitial(const Interstitial&) = delete;
    Interstitial& operator=(const Interstitial&) = delete;

    void onLoaded(std::function<void()> handler);
    void onFailedToLoad(std::function<void(const AdError&)> handler);
    void onOpening(std::function<void()> handler);
    void onClosed(std::function<void()> handler);

    void load(const Request& request);
    bool isLoaded() const;
    void show();  // does nothing unless loaded
    // Once this returns no handler of it is called again.
    void destroy();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace sdk::admob
