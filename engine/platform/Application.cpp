/*
 * Holds what the platform reports until the engine asks for it, then passes it on: the take
 * methods empty the pending reports, and the notify methods call the subscribers.
 */
#include "engine/platform/Application.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void Application::subscribeLowMemory(Ref<Component> owner, std::function<void()> handler) {
    lowMemory_.push_back({std::move(owner), std::move(handler)});
}

bool Application::openUrl(const std::string& url) {
    const bool web = url.starts_with("http://") || url.starts_with("https://");
    if (!web) return false;
    // Recorded before the opener is looked at, so a run without one still lists the URL.
    openedUrls_.push_back(url);
    if (urlOpener_) urlOpener_(url);
    return true;
}

std::vector<bool> Application::takeFocusChanges() {
    return std::exchange(pendingFocus_, {});
}

int Application::takeLowMemory() {
    return std::exchange(pendingLowMemory_, 0);
}

void Application::notifyLowMemory() {
    std::erase_if(lowMemory_, [](const LowMemorySubscription& s) { return !s.owner; });
    // Copy: a handler may subscribe again.
    auto subscriptions = lowMemory_;
    // The owner is tested again because an earlier handler in this loop may have destroyed it.
    for (auto& s : subscriptions)
        if (s.owner) s.handler();
}

void Application::notifyFocus(bool focus) {
    // Set first, so a listener that asks hasFocus() gets the new state.
    focus_ = focus;
    for (auto& listener : focusListeners_) listener(focus);
}

}  // namespace engine
