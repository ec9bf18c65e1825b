#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/EventObserver.h"

namespace engine {

class Component;

// What an intent launcher is asked to start (an activity of the phone's system).
struct Intent {
    std::string action;
    std::string uri;
    std::string mimeType;
    std::map<std::string, std::string> extras;
    std::string chooserTitle;
};

// The application as the platform sees it: focus, memory, quitting, reachability and the
// services that leave the game (URLs, system activities).
class Application {
  public:
    bool hasFocus() const { return focus_; }
    // Backends report focus changes; the engine delivers them at the next frame.
    void reportFocus(bool focus) {
        if (observer_) observer_->focus(focus);
        pendingFocus_.push_back(focus);
    }
    void reportLowMemory() {
        if (observer_) observer_->lowMemory();
        ++pendingLowMemory_;
    }

    // Low-memory notice. The subscription lasts as long as its owner component.
    void subscribeLowMemory(Ref<Component> owner, std::function<void()> handler);

    // Focus changes also reach these listeners (the ad SDKs' app-state notifier).
    void addFocusListener(std::function<void(bool)> listener) {
        focusListeners_.push_back(std::move(listener));
    }

    // Safe from a signal handler: the program's stop signals ask for a clean quit this way.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Internet reachability: the platform's flag, or an override set by a test or scenario.
    bool internetReachable() const { return reachable_; }
    void setInternetReachable(bool reachable) { reachable_ = reachable; }

    // Opens http and https URLs only; anything else is refused and reported. Returns whether
    // the URL was opened. Every opened URL is recorded; a backend that can show it sets the
    // opener (the window's system browser, the page's new tab), none for headless runs.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setUrlOpener(std::function<void(const std::string&)> opener) {
        urlOpener_ = std::move(opener);
    }

    void startActivity(const Intent& intent) { startedActivities_.push_back(intent); }

    // The device's local clock in seconds. It runs with the engine's unscaled time from a base
    // the owner sets, and can be moved (a player changing the phone's clock).
    double localTime() const { return localBase_ + localOffset_ + unscaledNow_; }
    void setLocalClockBase(double seconds) { localBase_ = seconds; }
    void moveLocalClock(double seconds) { localOffset_ += seconds; }
    const std::vector<Intent>& startedActivities() const { return startedActivities_; }

  private:
    friend class Engine;
    std::vector<bool> takeFocusChanges();
    int takeLowMemory();
    void notifyLowMemory();
    void notifyFocus(bool focus);

    EventObserver* observer_ = nullptr;
    bool focus_ = true;
    std::vector<bool> pendingFocus_;
    int pendingLowMemory_ = 0;
    struct LowMemorySubscription {
        Ref<Component> owner;
        std::function<void()> handler;
    };
    std::vector<LowMemorySubscription> lowMemory_;
    std::vector<std::function<void(bool)>> focusListeners_;
    std::atomic<bool> quitRequested_ = false;
    std::atomic<bool> reachable_ = true;  // the ad networks read it from their threads
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> urlOpener_;
    std::vector<Intent> startedActivities_;
    double localBase_ = 0, localOffset_ = 0, unscaledNow_ = 0;
};

}  // namespace engine
