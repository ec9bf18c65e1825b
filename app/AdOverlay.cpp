/*
 * Draws the simulator's ads as they stand when paint is called, keeping nothing between calls.
 * paint takes one view from the simulator, draws the banners from it, then at most one covering
 * layer: the mediation debugger if it is open, otherwise the full-screen ad. The simulator gives
 * places as fractions of the screen, which are scaled to pixels here, so each control is painted
 * where the simulator says it is. The debugger panel also looks in the running scene, reading the
 * loaded flags from the adapters under the ad host.
 */
#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/mediation/AdCallScriptBannerAll.h"
#include "ads/mediation/AdapterLookup.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/KitCounts.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "sdk/sim/ScenarioCommands.h"
#include "sdk/sim/Simulator.h"

namespace {

using engine::Color;
using engine::Rect;
using sdk::sim::Format;
using sdk::sim::Network;

const Color kInk = Color::white();
const Color kBadge{1.0f, 0.84f, 0.2f, 1};
const Color kBadgeInk{0.1f, 0.1f, 0.1f, 1};
const Color kScreen{0.04f, 0.04f, 0.07f, 0.97f};
const Color kControl{1, 1, 1, 0.92f};
const Color kWaiting{1, 1, 1, 0.35f};

// A network without a case gets the backdrop's colour, so its panel would not stand out from the
// screen behind it. A new network needs a case here and in networkTitle.
Color networkColor(Network network) {
    switch (network) {
        case Network::AdMob:
            return {0.16f, 0.42f, 0.86f, 1};
        case Network::AppLovin:
            return {0.08f, 0.58f, 0.48f, 1};
        case Network::Orvia:
            return {0.55f, 0.27f, 0.72f, 1};
    }
    return kScreen;
}

const char* networkTitle(Network network) {
    switch (network) {
        case Network::AdMob:
            return "AdMob";
        case Network::AppLovin:
            return "AppLovin";
        case Network::Orvia:
            return "Orvia";
    }
    return "";
}

const char* formatTitle(Format format) {
    switch (format) {
        case Format::Banner:
            return "Banner";
        case Format::Interstitial:
            return "Interstitial";
        case Format::Rewarded:
            return "Rewarded";
        case Format::AppOpen:
            return "App Open";
    }
    return "";
}

// On a 1280x720 screen a rect with x 0.5 and w 0.25 starts at pixel 640 and is 320 wide.
Rect pixels(const sdk::sim::Rect& r, float w, float h) {
    return {r.x * w, r.y * h, r.w * w, r.h * h};
}

// The text's bounds grow with the GUI above 720 (`gui`, never below 1), as its targets do.
int textSize(float height, float share, float gui) {
    // With share 0.5 and gui 1, a box 60 high gives 30 and one 200 high gives 100, cut to 48; with
    // gui 2 the cap is 96. std::clamp needs its lower bound no greater than its upper, which holds
    // for any gui above 0.
    return std::clamp(static_cast<int>(height * share), static_cast<int>(10 * gui),
                      static_cast<int>(48 * gui));
}

float guiOf(const engine::gl::Painter& p) {
    return std::max(1.0f, engine::guiScale(p.width(), p.height()));
}

std::string secondsLeft(double seconds) {
    // Rounded up, so 17.6 seconds left reads "18" and "0" appears only when the time is fully
    // over. A negative remainder also reads "0".
    return std::to_string(static_cast<long>(std::ceil(std::max(seconds, 0.0))));
}

// A control the person can tap: a light plate with its label.
void control(engine::gl::Painter& p, const Rect& r, const char* label, float share) {
    p.fillRect(r, kControl);
    p.text(r, label, kBadgeInk, textSize(r.height, share, guiOf(p)));
}

}  // namespace

void AdOverlay::paint(engine::gl::Painter& p) const {
    const float w = p.width(), h = p.height(), gui = guiOf(p);
    // A dialog that takes every press (the parental gate) is up: it shows alone, over the ads.
    if (engine_.gui().modal()) return;
    // One view serves the whole frame, so banners, debugger and full-screen ad all show the same
    // moment.
    const sdk::sim::OverlayView view = sim_.overlay();

    for (const sdk::sim::BannerView& banner : view.banners) {
        const Rect r = pixels(banner.rect, w, h);
        p.fillRect(r, networkColor(banner.network));
        Rect name = r;
        if (banner.testMode) {
            // The badge takes 30% of the strip or 2.6 times its height, whichever is less. A
            // 320x50 banner gets a badge 96 wide and leaves 224 for the name; at 1000x50 the badge
            // stops at 130.
            const Rect badge{r.x, r.y, std::min(r.width * 0.3f, r.height * 2.6f), r.height};
            p.fillRect(badge, kBadge);
            p.text(badge, "Test Ad", kBadgeInk, textSize(r.height, 0.32f, gui));
            name = {badge.x + badge.width, r.y, r.width - badge.width, r.height};
        }
        p.text(name, networkTitle(banner.network), kInk, textSize(r.height, 0.45f, gui));
    }

    // The debugger covers the whole screen, so a full-screen ad in the same view is not drawn
    // under it.
    if (view.debugger) {
        paintDebugger(p);
        return;
    }
    if (!view.fullScreen) return;
    const sdk::sim::FullScreenView& ad = *view.fullScreen;
    // The duration comes from the overlay's own profile and the time shown from the simulator, so
    // the countdown is right only when both work from the same durations. When the ad may be
    // closed is the simulator's decision, in closeOffered.
    const sdk::sim::FormatProfile& played = profile_.of(ad.network, ad.format);
    p.fillRect({0, 0, w, h}, kScreen);
    const Rect panel{0.15f * w, 0.18f * h, 0.7f * w, 0.56f * h};
    p.fillRect(panel, networkColor(ad.network));
    p.text({panel.x, panel.y, panel.width, panel.height * 0.6f},
           std::string(networkTitle(ad.network)) + " " + formatTitle(ad.format), kInk,
           textSize(panel.height, 0.14f, gui));
    const std::string left = secondsLeft(played.duration - ad.secondsShown);
    // The reward and the close control share one countdown: closeOffered turns this text to
    // "Reward earned" and the number below into the X.
    if (ad.format == Format::Rewarded) {
        const std::string reward = ad.closeOffered ? "Reward earned" : "Reward in " + left + " s";
        p.text({panel.x, panel.y + panel.height * 0.55f, panel.width, panel.height * 0.3f}, reward,
               kInk, textSize(panel.height, 0.09f, gui));
    }

    // The countdown is drawn in the close control's rectangle but without a plate, so it does not
    // look like something to tap.
    const Rect close = pixels(sdk::sim::closeControl(), w, h);
    if (ad.closeOffered)
        control(p, close, "X", 0.6f);
    else
        p.text(close, left, kWaiting, textSize(close.height, 0.5f, gui));
    if (ad.skipOffered) control(p, pixels(sdk::sim::skipControl(), w, h), "Skip", 0.45f);
}

// The options the network's loads carry (those of its first format with a load), in the words
// of expect-request; the audience sets them for the whole run.
std::string AdOverlay::latestRequest(Network network) const {
    std::optional<sdk::sim::RequestOptions> latest;
    // The first format in this order that has a request wins; no times are compared.
    for (const Format format :
         {Format::Banner, Format::Interstitial, Format::Rewarded, Format::AppOpen})
        if (!latest) latest = sim_.latestRequest(network, format);
    return latest ? sdk::sim::describe(*latest) : "none";
}

void AdOverlay::paintDebugger(engine::gl::Painter& p) const {
    const float w = p.width(), h = p.height(), gui = guiOf(p);
    p.fillRect({0, 0, w, h}, kScreen);
    const Rect panel{0.2f * w, 0.12f * h, 0.6f * w, 0.7f * h};
    p.fillRect(panel, networkColor(Network::AppLovin));
    p.text({panel.x, panel.y, panel.width, panel.height * 0.15f}, "Mediation Debugger", kInk,
           textSize(panel.height, 0.08f, gui));
    // The host may be switched off (offline) or gone: then every network reads as not loaded.
    const engine::Object* host = engine_.find(ads::kAdHostName);
    // A missing host leaves this null, as does a host without the component, and the panel then
    // says "none".
    const auto* mediation = host ? host->get<ads::AdCallScriptBannerAll>() : nullptr;
    p.text({panel.x, panel.y + panel.height * 0.12f, panel.width, panel.height * 0.07f},
           "placement: " + (mediation ? ads::placementOf(*mediation) : std::string("none")), kInk,
           textSize(panel.height, 0.04f, gui));
    // The simulator and the ad kit each have their own Network enum. The two arrays must keep the
    // same order, since one index picks from both.
    const Network networks[] = {Network::AdMob, Network::AppLovin, Network::Orvia};
    const ads::Network kit[] = {ads::Network::AdMob, ads::Network::AppLovin, ads::Network::Orvia};
    for (int i = 0; i < 3; ++i) {
        const auto* banner =
            host ? ads::adapterInChildren<ads::BannerAdapter>(*host, kit[i]) : nullptr;
        const auto* inter =
            host ? ads::adapterInChildren<ads::InterstitialAdapter>(*host, kit[i]) : nullptr;
        const std::string row =
            std::string(networkTitle(networks[i])) +
            "   banner: " + (banner && banner->bannerLoaded() ? "loaded" : "not loaded") +
            "   interstitial: " + (inter && inter->interstitialLoaded() ? "loaded" : "not loaded");
        // Each network has two lines of text. In a panel 500 high the rows start 110, 200 and 290
        // below its top, and the last "latest request" line ends at 365.
        const float y = panel.y + panel.height * (0.22f + 0.18f * i);
        p.text({panel.x, y, panel.width, panel.height * 0.09f}, row, kInk,
               textSize(panel.height, 0.05f, gui));
        p.text({panel.x, y + panel.height * 0.08f, panel.width, panel.height * 0.07f},
               "latest request: " + latestRequest(networks[i]), kInk,
               textSize(panel.height, 0.04f, gui));
    }
    control(p, pixels(sdk::sim::closeControl(), w, h), "X", 0.6f);
}
