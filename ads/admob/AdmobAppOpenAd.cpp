/*
 * Runs the cycle of requesting, holding, showing and releasing an app-open ad. A return to the
 * foreground leads to ShowAppOpenAd, which presents the held ad or else sends a request;
 * onLoadResult stores what comes back, with its expiry, for a later call. appOpenAd_ is the
 * candidate for the next show and shownAd_ the ad on screen. The two can differ when a load
 * finishes during a show, and endShow settles which of them is released.
 */
#include "ads/admob/AdmobAppOpenAd.h"

#include "ads/admob/AdmobEvents.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/KitCounts.h"
#include "ads/mediation/MainThreadHandover.h"
#include "engine/core/Engine.h"
#include "sdk/admob/Request.h"

namespace ads {

namespace am = sdk::admob;

AdmobAppOpenAd::AdmobAppOpenAd(engine::Component& owner, Setup setup)
    : owner_(owner), setup_(std::move(setup)) {}

void AdmobAppOpenAd::log(const std::string& line) const {
    owner_.engine().log().line(line);
}

void AdmobAppOpenAd::subscribeAppState() {
    appState_ = am::onAppStateChanged(
        owner_.engine(), onMainThread<am::AppState>(
                             owner_, [this](am::AppState state) { OnAppStateChanged(state); }));
}

bool AdmobAppOpenAd::IsAppOpenAdAvailable() const {
    // While an ad is on screen the answer is no, even if a fresh one has loaded meanwhile, so two
    // shows cannot overlap.
    if (isShowingAppOpenAd || !appOpenAd_) return false;
    return owner_.engine().app().localTime() < appOpenExpireTime_;
}

void AdmobAppOpenAd::OnAppStateChanged(am::AppState state) {
    log("App State is " + std::string(am::name(state)));
    // The state is captured by value, so the queued step judges the change that was reported, not
    // whatever state the app is in when it runs.
    admob_events::onSdkExecutor(owner_, [this, state] {
        if (state == am::AppState::Foreground) ShowAppOpenAd();
    });
}

void AdmobAppOpenAd::RequestAndLoadAppOpenAd() {
    // Checked here as well as in ShowAppOpenAd, since owners also call this method directly.
    if (!appOpenAdsAllowed(owner_.engine())) return;
    if (setup_.logRequests) log("Requesting App Open ad.");
    const std::optional<std::string> unit = setup_.unit();
    if (!unit) return;
    admob_events::tagRequests(owner_.engine());
    am::AppOpen::load(
        owner_.engine(), *unit, setup_.orientation, am::RequestBuilder().build(),
        onMainThread<std::shared_ptr<am::AppOpen>, std::optional<am::AdError>>(
            owner_, [this](const auto& ad, const auto& error) { onLoadResult(ad, error); }));
}

void AdmobAppOpenAd::onLoadResult(const std::shared_ptr<am::AppOpen>& ad,
                                  const std::optional<am::AdError>& error) {
    // A failure leaves an earlier ad and its expiry as they were. No retry is scheduled; the next
    // ShowAppOpenAd that finds no usable ad sends a new request.
    if (error) {
        log("App Open ad failed to load with error: " + error->message);
        return;
    }
    log("App Open ad loaded. Please background the app and return.");
    appOpenAd_ = ad;  // an earlier ad is let go, not destroyed first
    // The timeout is 14400 seconds, so an ad loaded at clock 1000 expires at 15400: it is usable
    // at 15399 and no longer at 15400, because the availability check is a strict less-than.
    appOpenExpireTime_ = owner_.engine().app().localTime() + APPOPEN_TIMEOUT;
}

void AdmobAppOpenAd::ShowAppOpenAd() {
    if (!appOpenAdsAllowed(owner_.engine())) return;
    // This is also the path while an ad is showing, which is how a second ad can load during a
    // show. The requested ad is not shown by this call but waits for a later one.
    if (!IsAppOpenAdAvailable()) {
        RequestAndLoadAppOpenAd();
        return;
    }
    appOpenAd_->onDismissed(onMainThread(owner_, [this] {
        log("App Open ad dismissed.");
        endShow();
    }));
    appOpenAd_->onFailedToPresent(
        onMainThread<am::AdError>(owner_, [this](const am::AdError& error) {
            log("App Open ad failed to present with error: " + error.message);
            endShow();
        }));
    appOpenAd_->onPresented(onMainThread(owner_, [this] { log("App Open ad opened."); }));
    appOpenAd_->onImpression(
        onMainThread(owner_, [this] { log("App Open ad recorded an impression."); }));
    appOpenAd_->onPaid(onMainThread<am::AdValue>(owner_, [this](const am::AdValue& paid) {
        // "{0} (currency: {1}, value: {2}" as it stands: no closing parenthesis.
        log("App Open ad received a paid event. (currency: " + paid.currencyCode +
            ", value: " + std::to_string(paid.value));
    }));
    // Set before show() so that the end of the show finds both in place: endShow needs shownAd_ to
    // know which ad to destroy.
    isShowingAppOpenAd = true;
    shownAd_ = appOpenAd_;
    noteShowAsked(owner_, Network::AdMob, "appopen");
    appOpenAd_->show();
}

void AdmobAppOpenAd::endShow() {
    isShowingAppOpenAd = false;
    if (!shownAd_) return;  // the same end again
    // Only the shown ad is spent: one that loaded while it showed stays for the next return.
    shownAd_->destroy();
    // If ad A is shown and B loads meanwhile, appOpenAd_ holds B, the comparison fails and B is
    // kept. If nothing loaded, both pointers hold A and both are cleared.
    if (appOpenAd_ == shownAd_) appOpenAd_.reset();
    shownAd_.reset();
}

}  // namespace ads
