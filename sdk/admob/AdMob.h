#pragma once

#include <functional>
#include <string_view>

#include "sdk/sim/Registration.h"
#include "sdk/sim/RequestOptions.h"

namespace engine {
class Engine;
}

// The AdMob SDK stand-in, driven by sdk::sim::Simulator. Each call names the app it serves, the
// engine of its run, whose simulator answers it (none: the call does nothing). Ad events are raised
// on the SDK's own thread, never on the main thread: hand them over (runOnMainThread) before
// touching game state, and never call the SDK from inside a handler of the same ad.
namespace sdk::admob {

enum class AppState { Background, Foreground };
std::string_view name(AppState state);  // "Background", "Foreground"

// A handler registration, undone when reset or destroyed; once undone its handler never runs
// again.
using Registration = sim::Registration;

// AdMob's id in the vendor list the consent keys are written against: it serves personalised ads
// only with consent to it (sdk/sim/PrivacyKeys.h).
inline constexpr int kVendorId = 755;

struct InitStatus {};

// Starts the SDK; `onComplete` is called on the SDK's thread once it is ready.
void initialize(engine::Engine& app, std::function<void(const InitStatus&)> onComplete);
// Whether the app pauses while a full-screen ad covers it (kept; the simulator never pauses).
void setPauseAppOnBackground(engine::Engine& app, bool pause);
using RequestConfiguration = sim::RequestOptions;
// The request configuration every later load carries (child-directed treatment, maximum content
// rating, non-personalised ads).
void setRequestConfiguration(engine::Engine& app, const RequestConfiguration& options);
// The main-thread executor: `action` runs during the SDK's next frame update, on the main thread.
void runOnMainThread(engine::Engine& app, std::function<void()> action);
// The app-state notifier: `handler` gets Background when the app loses focus and Foreground
// when it gains it, on the SDK's thread, until the registration is undone.
Registration onAppStateChanged(engine::Engine& app, std::function<void(AppState)> handler);

}  // namespace sdk::admob
