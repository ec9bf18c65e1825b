#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/admob/AdError.h"
#include "sdk/admob/Request.h"

namespace engine {
class Engine;
}

namespace sdk::admob {

enum class Orientation { Portrait, LandscapeLeft, LandscapeRight };

// Money an ad earned: `value` in millionths of the currency.
struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0;
};

// An ad shown when the app comes back to the foreground; each loaded ad shows once. Handlers
// run on the SDK's thread; setting one replaces the earlier one.
class AppOpen {
  public:
    // Gets the loaded ad, or (ad empty) the error; on the SDK's thread.
    using LoadResult =
        std::function<void(std::shared_ptr<AppOpen> ad, std::optional<AdError> error)>;

    static void load(engine::Engine& app, const std::string& unitId, Orientation orientation,
                     const Request& request, LoadResult result);

    ~AppOpen();  // destroys it
    AppOpen(const AppOpen&) = delete;
    AppOpen& operator=(const AppOpen&) = delete;

    void onDismissed(std::function<void()> handler);
    void onFailedToPresent(std::function<void(const AdError&)> handler);
    void onPresented(std::function<void()> handler);
    void onImpression(std::function<void()> handler);
    void onPaid(std::function<void(const AdValue&)> handler);

    void show();  // fails to present with NotReady once shown
    // Once this returns no handler of it is called again.
    void destroy();

  private:
    AppOpen(engine::Engine& app, std::string unitId);

    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace sdk::admob
