/*
 * Turns SDK calls into simulator requests, and the simulator's answers into listener calls. Each
 * function finds the app's simulator first and does nothing without one; those taking a listener
 * also take its token straight away and hand over closures that answer through Listener::post.
 * Loading and showing meet in SdkState's loaded map, which is guarded by its mutex: a filled load
 * enters its number there, show reads that number, and the start of the show removes it.
 */
#include "sdk/orvia/Orvia.h"

#include "sdk/orvia/SdkState.h"
#include "sdk/sim/PrivacyKeys.h"
#include "sdk/sim/Simulator.h"

namespace sdk::orvia {

using sim::Network;
using sim::Simulator;

void initialize(engine::Engine& app, const std::string& gameId, bool testMode,
                InitializationListener* listener) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("orvia initialize " + gameId + " test=" + (testMode ? "true" : "false"));
    {
        const auto state = sim->state<detail::SdkState>();
        std::lock_guard lock(state->mutex);
        state->testMode = testMode;
    }
    // The closures carry the raw pointer as well as the token, but follow the pointer only inside
    // the posted call, which runs only while that id is live. A null listener gives id 0, so post
    // returns before the pointer matters.
    const auto token = Listener::tokenOf(listener);
    std::function<void()> answer;
    // The outcome is settled here, not after the latency, so going offline in between does not
    // change it. An empty gameId takes precedence: offline and empty together give
    // INVALID_ARGUMENT.
    if (!sim->online() || gameId.empty()) {
        const auto error = gameId.empty() ? InitializationError::INVALID_ARGUMENT
                                          : InitializationError::INTERNAL_ERROR;
        answer = [sim, token, listener, error] {
            Listener::post(*sim, token, [listener, error] {
                listener->initFailed(error, std::string(message(error)));
            });
        };
    } else {
        answer = [sim, token, listener] {
            Listener::post(*sim, token, [listener] { listener->initComplete(); });
        };
    }
    sim->raise(Network::Orvia, std::move(answer), sim->initLatency(Network::Orvia));
}

void setRequestOptions(engine::Engine& app, const RequestOptions& options) {
    if (Simulator* sim = Simulator::of(app)) sim->setRequestOptions(Network::Orvia, options);
}

void load(engine::Engine& app, const std::string& placementId, LoadListener* listener) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("orvia load " + placementId);
    const auto state = sim->state<detail::SdkState>();
    const auto token = Listener::tokenOf(listener);
    // The consent keys are read again for each load, so a changed choice counts from the next load
    // without another setRequestOptions.
    sim->request(Network::Orvia, detail::formatOf(placementId),
                 sim::privacySignals(sim->appStore(), kVendorId),
                 [sim, state, token, listener, placementId](const std::string& name) {
                     // An empty name means the request filled; otherwise it is the network's error
                     // name.
                     if (name.empty()) {
                         {
                             // The ad is entered before adLoaded is posted, so a listener that
                             // calls show from adLoaded finds it. Numbers start at 1, which leaves
                             // 0 free to mean no ad in show; loading a placement again replaces
                             // its number, say 1 by 2.
                             std::lock_guard lock(state->mutex);
                             state->loaded[placementId] = ++state->loads;
                         }
                         Listener::post(*sim, token, [listener, placementId] {
                             listener->adLoaded(placementId);
                         });
                         return;
                     }
                     const LoadError error = loadErrorNamed(name).value_or(LoadError::UNKNOWN);
                     Listener::post(*sim, token, [listener, placementId, error] {
                         listener->adFailedToLoad(placementId, error, std::string(message(error)));
                     });
                 });
}

void show(engine::Engine& app, const std::string& placementId, ShowListener* listener) {
    Simulator* sim = Simulator::of(app);
    if (!sim) return;
    sim->record("orvia show " + placementId);
    const auto state = sim->state<detail::SdkState>();
    const auto token = Listener::tokenOf(listener);
    sim::Presentation p;
    p.unit = placementId;
    p.paid = sim->paidValue(Network::Orvia, detail::formatOf(placementId));
    std::uint64_t ad = 0;  // the load this show takes; 0: none
    {
        // This only looks the ad up. The entry stays until the show starts, so a show that fails
        // before that leaves the ad available.
        std::lock_guard lock(state->mutex);
        if (const auto it = state->loaded.find(placementId); it != state->loaded.end())
            ad = it->second;
    }
    // Not being ready does not end the call here: the error travels in the presentation like the
    // show's other outcomes.
    if (!ad) p.notReady = name(ShowError::NOT_READY);
    p.failed = [sim, token, listener, placementId](const std::string& name) {
        const ShowError error = showErrorNamed(name).value_or(ShowError::UNKNOWN);
        Listener::post(*sim, token, [listener, placementId, error] {
            listener->showFailure(placementId, error, std::string(message(error)));
        });
    };
    p.started = [sim, state, token, listener, placementId, ad] {
        {
            // An ad shows once; a replacement loaded meanwhile stays.
            std::lock_guard lock(state->mutex);
            // If this show took load 1 and load 2 has arrived since, the entry holds 2 and is
            // kept. A start delivered twice finds no entry with its number the second time and
            // removes nothing.
            if (const auto it = state->loaded.find(placementId);
                it != state->loaded.end() && it->second == ad)
                state->loaded.erase(it);
        }
        Listener::post(*sim, token, [listener, placementId] { listener->showStart(placementId); });
    };
    p.clicked = [sim, token, listener, placementId] {
        Listener::post(*sim, token, [listener, placementId] { listener->showClick(placementId); });
    };
    p.ended = [sim, token, listener, placementId](bool completed) {
        const CompletionState done =
            completed ? CompletionState::COMPLETED : CompletionState::SKIPPED;
        Listener::post(*sim, token, [listener, placementId, done] {
            listener->showComplete(placementId, done);
        });
    };
    sim->present(Network::Orvia, detail::formatOf(placementId), std::move(p));
}

}  // namespace sdk::orvia
