/*
 * Chooses which rewarded network answers a press and keeps a label that tells whether an ad is
 * ready. A request starts at the first adapter present, or at the network its button names, and
 * walk follows kPresenceOrder from there to a ready ad. readyFrom only asks along that route,
 * while showRewardedFrom lets unready adapters act through passOnUnready and then shows the ad
 * found. The one-button, Orvia and AppLovin presses all end in showOrExplain; CheckRewardedAdReady
 * repeats the question on frames while readyLabel is set.
 */
#include "ads/mediation/RewardedAdCallScriptAll.h"

#include <algorithm>
#include <iterator>

#include "ads/mediation/AdapterLookup.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/RewardCredit.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/scene_io/Registry.h"

using ads::RewardedAdCallScriptAll;

void RewardedAdCallScriptAll::describe(engine::TypeBuilder<RewardedAdCallScriptAll>& t) {
    t.field("CallingCodeOnOneButton", &RewardedAdCallScriptAll::CallingCodeOnOneButton,
            "a note for whoever sets up the scene; nothing reads it");
    t.field("ReadThis", &RewardedAdCallScriptAll::ReadThis,
            "a note for whoever sets up the scene; nothing reads it");
    t.field("CallingCodeSperately", &RewardedAdCallScriptAll::CallingCodeSperately,
            "a note for whoever sets up the scene; nothing reads it");
    t.field("placement", &RewardedAdCallScriptAll::placement,
            "the placement's name in the ad report (empty: its object's path)");
    t.field("isRewardedAdReady", &RewardedAdCallScriptAll::isRewardedAdReady,
            "a press would show an ad now (kept while readyLabel is set)");
    t.field("readyLabel", &RewardedAdCallScriptAll::readyLabel,
            "the text or button that shows waitingText until an ad is ready, then readyText "
            "(empty: none)");
    t.field("waitingText", &RewardedAdCallScriptAll::waitingText,
            "readyLabel's text while no ad is ready");
    t.field("readyText", &RewardedAdCallScriptAll::readyText, "readyLabel's text once one is");
    t.field("explainUnready", &RewardedAdCallScriptAll::explainUnready,
            "a press that shows nothing writes unreadyText on the status label");
    t.field("unreadyText", &RewardedAdCallScriptAll::unreadyText,
            "what the status label says after a press that showed nothing");
    t.field("preloadOnStart", &RewardedAdCallScriptAll::preloadOnStart,
            "its adapters load when the scene starts, also while its object is switched off "
            "(off: when it is first switched on)");
    t.notes(&RewardedAdCallScriptAll::notes);
    // Adds the fields inherited from LoadRetrySettings; retrySettingsOf reads them when it finds
    // this host at or above an adapter's object.
    describeLoadRetry(t);
    t.check(&RewardedAdCallScriptAll::check);
    t.op("CheckRewardedAdReady", &RewardedAdCallScriptAll::CheckRewardedAdReady);
    t.op("ShowAllRewardedAdsRespectively",
         &RewardedAdCallScriptAll::ShowAllRewardedAdsRespectively);
    t.op("OrviaRewardedAddShow", &RewardedAdCallScriptAll::OrviaRewardedAddShow);
    t.op("AppLovinRewardedAddShow", &RewardedAdCallScriptAll::AppLovinRewardedAddShow);
    t.placeholderOp("ChartBoostRewardedAddShow",
                    &RewardedAdCallScriptAll::ChartBoostRewardedAddShow);
    t.placeholderOp("AdColonyRewardedAddShow", &RewardedAdCallScriptAll::AdColonyRewardedAddShow);
}

namespace ads {

namespace {
// Sets both which adapter firstPresent picks and which network follows an unready one, so
// reordering it changes who is asked first.
constexpr Network kPresenceOrder[] = {Network::Orvia, Network::AdMob, Network::AppLovin};

// The rewarded order from `first` to the first ready ad, or null; `passes(a)` is what an unready
// network does and whether the request may go on.
template <class Passes>
RewardedAdapter* walk(RewardedAdapter& first, const engine::Object& host, Passes passes) {
    for (RewardedAdapter* a = &first; a;) {
        if (a->rewardedReady()) return a;
        // passes runs before the mode is tested, so an unready network does its part in separate
        // mode as well. Only one-button mode goes on to another network.
        if (!passes(*a) || !host.engine().runState<RewardedRun>().isRewardedAdsOneButtonClickStatic)
            return nullptr;
        // Relies on every adapter's network being listed in kPresenceOrder, as the result of find
        // is stepped on directly. AdMob leads to AppLovin, and after AppLovin the walk ends.
        const Network* next =
            std::find(std::begin(kPresenceOrder), std::end(kPresenceOrder), a->network()) + 1;
        if (next == std::end(kPresenceOrder)) return nullptr;
        // Only the very next network is looked up, and a null ends the loop: with Orvia unready
        // and no AdMob adapter, AppLovin is not asked.
        a = adapterOn<RewardedAdapter>(host, *next);
    }
    return nullptr;
}
}  // namespace

RewardedAdapter* readyFrom(RewardedAdapter& first, const engine::Object& host) {
    // Uses the const query, so the label can poll readiness on frames without triggering what
    // passOnUnready may do.
    return walk(first, host, [](const RewardedAdapter& a) { return a.passesOnUnready(); });
}

void showRewardedFrom(RewardedAdapter& first, const engine::Object& host) {
    if (RewardedAdapter* ready =
            walk(first, host, [](RewardedAdapter& a) { return a.passOnUnready(); }))
        ready->showRewarded();
}

std::vector<std::string> RewardedAdCallScriptAll::notes() const {
    for (Network n : kPresenceOrder)
        if (detail::adapterHere<RewardedAdapter>(object(), n)) return {};
    return {"no rewarded adapter on this object: its buttons would show nothing"};
}

RewardedAdapter* RewardedAdCallScriptAll::firstPresent() const {
    // By presence only, never by readiness.
    for (Network n : kPresenceOrder)
        if (RewardedAdapter* a = adapterOn<RewardedAdapter>(object(), n)) return a;
    return nullptr;
}

void RewardedAdCallScriptAll::onBuilt() {
    // With the ad host off (offline) a load could not go out and would not be tried again: the
    // panel then loads when it opens, as without preloading.
    if (!preloadOnStart || !engine().find(kAdHostName)) return;
    // Preloads each adapter found, not just the first, so that a later network can have an ad when
    // the walk passes on to it.
    for (Network n : kPresenceOrder)
        if (RewardedAdapter* a = adapterOn<RewardedAdapter>(object(), n)) a->preload();
}

void RewardedAdCallScriptAll::onFirstFrame() {
    if (readyLabel.empty()) {
        // From here on isRewardedAdReady is refreshed only when CheckRewardedAdReady is called as
        // an operation.
        setHookIdle(engine::FrameHook, true);  // nothing to keep
        return;
    }
    CheckRewardedAdReady();
}

void RewardedAdCallScriptAll::onFrame() {
    if (!readyLabel.empty()) CheckRewardedAdReady();
}

void RewardedAdCallScriptAll::CheckRewardedAdReady() {
    RewardedAdapter* first = firstPresent();
    const bool ready = first && readyFrom(*first, object());
    // Readiness alone is not enough to skip: on the first call it may already equal the field's
    // value, and the label would never get its waitingText. Until the label object is first found,
    // labelWritten_ stays false and each call tries again.
    if (ready == isRewardedAdReady && labelWritten_) return;
    isRewardedAdReady = ready;
    if (readyLabel.empty()) return;
    engine::Object* label = engine().find(readyLabel);
    if (!label) return;
    const std::string& text = ready ? readyText : waitingText;
    // A text element takes precedence over a button. An object with neither still counts as
    // written, so it is not looked up again until readiness changes.
    if (auto* ui = label->get<engine::UiText>())
        ui->text = text;
    else if (auto* button = label->get<engine::UiButton>())
        button->label = text;
    labelWritten_ = true;
}

void RewardedAdCallScriptAll::showOrExplain(RewardedAdapter* first) {
    // Asked before the show, so the text describes what the press met. Without an adapter there is
    // no network to name, so Orvia stands in: separate mode then writes to "StatusOrvia", while
    // one-button mode uses its shared label whatever the network.
    if (explainUnready && (!first || !readyFrom(*first, object())))
        writeRewardStatus(engine(), first ? first->network() : Network::Orvia, unreadyText);
    // Called even when readyFrom found nothing, because the walk then gives the unready adapters
    // their passOnUnready call.
    if (first) showRewardedFrom(*first, object());
}

void RewardedAdCallScriptAll::ShowAllRewardedAdsRespectively() {
    RewardedAdapter* first = firstPresent();
    if (!first) {
        // Nothing can be shown here, but the call still writes unreadyText when explainUnready is
        // on.
        showOrExplain(nullptr);
        engine().log().line("No Add Call Implemented. Put your functionality here");
        return;
    }
    showOrExplain(first);
}

// Starts at Orvia whether or not it is ready. In separate mode the walk stops there; in one-button
// mode it may pass on to AdMob and then AppLovin.
void RewardedAdCallScriptAll::OrviaRewardedAddShow() {
    showOrExplain(adapterOn<RewardedAdapter>(object(), Network::Orvia));
}

// AppLovin is last in kPresenceOrder, so no other network is tried after it in either mode.
void RewardedAdCallScriptAll::AppLovinRewardedAddShow() {
    showOrExplain(adapterOn<RewardedAdapter>(object(), Network::AppLovin));
}

void RewardedAdCallScriptAll::ChartBoostRewardedAddShow() {}

void RewardedAdCallScriptAll::AdColonyRewardedAddShow() {}

}  // namespace ads
