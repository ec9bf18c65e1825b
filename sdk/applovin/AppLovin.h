#pragma once

#include <functional>
#include <string>

#include "sdk/sim/Registration.h"

namespace engine {
class Engine;
}

// The AppLovin SDK stand-in, driven by sdk::sim::Simulator. Each call names the app it serves, the
// engine of its run, whose simulator answers it (none: the call does nothing). Events are raised on
// the SDK's own thread, never on the main thread, to every handler registered for them; a handler
// should only hand the event over to the main thread.
namespace sdk::applovin {

// A handler registration, undone when reset or destroyed; once undone none of its handlers runs
// again. Adapters keep one per set of handlers.
using Registration = sim::Registration;

// AppLovin's id in the vendor list the consent keys are written against: it serves personalised
// ads only with consent to it (sdk/sim/PrivacyKeys.h).
inline constexpr int kVendorId = 1;

struct Configuration {};

void setSdkKey(engine::Engine& app, const std::string& key);
std::string sdkKey(engine::Engine& app);  // the key handed over last (never written to the journal)
// The SDK-initialised handler, called on the SDK's thread when a start completes.
Registration onSdkInitialized(engine::Engine& app,
                              std::function<void(const Configuration&)> handler);
// Starts the SDK, with no ad unit list.
void initialize(engine::Engine& app);
// Opens the SDK's test screen: the simulator's debugger panel, over everything until closed.
void showMediationDebugger(engine::Engine& app);

}  // namespace sdk::applovin
