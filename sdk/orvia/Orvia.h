#pragma once

#include <string>

#include "sdk/orvia/Errors.h"
#include "sdk/orvia/Listener.h"
#include "sdk/sim/RequestOptions.h"

namespace engine {
class Engine;
}

// The Orvia SDK stand-in, driven by sdk::sim::Simulator. Each call names the app it serves, the
// engine of its run, whose simulator answers it (none: the call does nothing). Every listener call
// arrives on the main thread, through the main-thread queue, and only while the listener lives. A
// placement whose identifier contains "reward" (any case) serves rewarded ads, any other one
// interstitials.
namespace sdk::orvia {

// Orvia's id in the vendor list the consent keys are written against: it serves personalised ads
// only with consent to it (sdk/sim/PrivacyKeys.h).
inline constexpr int kVendorId = 42;

enum class CompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

// The roles share one Listener base, so an object playing several (and owning a banner's
// callbacks) is one listener.

class InitializationListener : public virtual Listener {
  public:
    virtual void initComplete() = 0;
    virtual void initFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener : public virtual Listener {
  public:
    virtual void adLoaded(const std::string& placementId) = 0;
    virtual void adFailedToLoad(const std::string& placementId, LoadError error,
                                const std::string& message) = 0;
};

class ShowListener : public virtual Listener {
  public:
    virtual void showFailure(const std::string& placementId, ShowError error,
                             const std::string& message) = 0;
    virtual void showStart(const std::string& placementId) = 0;
    virtual void showClick(const std::string& placementId) = 0;
    // COMPLETED when the ad played to the end, SKIPPED when the viewer left it earlier.
    virtual void showComplete(const std::string& placementId, CompletionState state) = 0;
};

// Null listeners are allowed: their calls are dropped.
void initialize(engine::Engine& app, const std::string& gameId, bool testMode,
                InitializationListener* listener);
void load(engine::Engine& app, const std::string& placementId, LoadListener* listener);
using RequestOptions = sim::RequestOptions;
// What every later load, banners included, tells the network about the user and the ads allowed.
void setRequestOptions(engine::Engine& app, const RequestOptions& options);
void show(engine::Engine& app, const std::string& placementId,
          ShowListener* listener);  // NOT_READY unless loaded

}  // namespace sdk::orvia
