#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "sdk/sim/Network.h"
#include "sdk/sim/Overlay.h"
#include "sdk/sim/Profile.h"
#include "sdk/sim/Registration.h"
#include "sdk/sim/RequestOptions.h"
#include "sdk/sim/SdkThread.h"
#include "sdk/sim/Subscribers.h"
#include "sdk/sim/Viewer.h"

namespace engine {
class Engine;
class MainThreadQueue;
class Store;
}  // namespace engine

namespace sdk::sim {

// What one network and format did in a run, for the maker's ad report.
struct Tally {
    long requests = 0;
    long personalised = 0;  // requests that went out with ads personalised from the user's data
    long fills = 0;
    std::map<std::string, long> loadFailures;  // by the network's error name
    long shows = 0;
    std::map<std::string, long> showFailures;  // by the network's error name
    long clicks = 0;
    long rewards = 0;  // granted by the network (before the kit's own once-per-show rule)
    long paidEvents = 0;
    double paidValue = 0;  // US dollars

    bool operator==(const Tally&) const = default;
};

// An ad on screen: a full-screen ad's start, or a banner that came on screen and stayed there
// into the next step of time (a frame showed it).
struct Impression {
    Network network;
    Format format;
    std::string unit;             // the ad unit or placement it was shown for
    double at;                    // the networks' time, in seconds
    std::optional<double> value;  // US dollars, when the network reports a paid event

    bool operator==(const Impression&) const = default;
};

// An outcome queued for the next requests of one network and format.
struct Outcome {
    enum class Kind { Fill, NoFill, Error };

    Kind kind = Kind::Fill;
    std::string error;  // Kind::Error: the network's error name
    Side side = Side::Load;

    // "fill", "fail" (the profile's no-fill error) or an error name of the network. A name
    // that is both a load and a show error counts as a load error. Throws
    // std::invalid_argument with the reason.
    static Outcome parse(Network network, Format format, std::string_view word);
};

// The calls a full-screen ad makes while presented, each raised on its network's thread;
// empty ones are left out. `ended` says whether the ad played to the end.
struct Presentation {
    std::string unit;      // the ad unit or placement shown
    std::string notReady;  // the error a show fails with when the ad is not ready; "" when it is
    // What the network pays for the impression, in US dollars: one paid event when it starts,
    // however often its start is raised. None when it pays nothing.
    std::optional<double> paid;
    std::function<void(const std::string& error)> failed;
    std::function<void()> started;
    std::function<void()> clicked;
    std::function<void()> rewarded;
    std::function<void(bool completed)> ended;
};

struct BannerSlot {
    BannerView view;
    std::function<void()> clicked;  // raised on the network's thread when the banner is tapped
    // The simulator raises a paid event of the profile's eCPM with each of its impressions (for
    // an SDK that raises none of its own).
    bool paidWithImpression = false;
};

// The ad networks behind the three SDK stand-ins. It decides each request's outcome (from
// queued outcomes, else the profile), keeps the time it is given, and raises every SDK event
// on that SDK's own thread, one at a time in order of due time, so that runs with the same
// seed give the same order. Constructing one attaches it to the engine of its run, which must
// outlive it, until it is destroyed: the stand-ins reach it from there (`of`), so each run has
// its own. Through an engine with none attached every SDK operation does nothing.
class Simulator {
  public:
    using Reachability = std::function<bool()>;
    static constexpr int kAlways = 0;

    Simulator(engine::Engine& app, Reachability reachable, Profile profile = Profile::builtIn(),
              std::uint64_t seed = 0);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The simulator attached to `app`, null for none. On the main thread, or in an SDK handler
    // (the main thread waits while one runs).
    static Simulator* of(engine::Engine& app);

    // --- Time, driven from the main thread ---
    // Takes the app's time (the clock never goes back) and returns once every event due by
    // then has been raised: AdMob's and AppLovin's handlers have run on their threads, and
    // Orvia's listener calls are in the main-thread queue. The app calls it right before
    // draining.
    void advanceTo(double seconds);
    void settle();  // raises what is due now
    double now() const;

    // The app gained or lost focus: AdMob's app-state notifier reports it on AdMob's thread.
    void setFocus(bool focused);

    // --- Scenario and test control ---
    // Queues `times` outcomes ahead of the profile's draws; kAlways makes it the standing
    // outcome once the queued ones are used up.
    void queue(Network network, Format format, const Outcome& outcome, int times);
    // How the viewer treats every later full-screen ad, in place of the profile's viewer.
    void setViewer(const Viewer& viewer);
    // The device's region, in place of the profile's.
    void setRegion(Region region);

    // --- The overlay ---
    OverlayView overlay() const;
    // A tap in screen fractions: true when it lands on a shown ad, which then takes it
    // (a click, or the skip or close control of a full-screen ad).
    bool tap(float fx, float fy);
    // Whether a full-screen ad or the debugger is up: it covers the screen and takes every tap.
    bool coversScreen() const;
    // What a person's click on an ad goes through before it reaches the network (it leaves
    // the app): `gate` gets the click and runs it, now, later or never.
    void setClickGate(std::function<void(std::function<void()> click)> gate);
    // The back key: true while a full-screen ad or the debugger is up, which then takes it. It
    // does what their close control would do when that control is showing, and nothing
    // otherwise; it never clicks the ad.
    bool back();
    // A person's close (any time; before the end the ad counts as not played) and skip
    // (only while offered).
    void closeAd();
    void skipAd();
    // AppLovin's mediation debugger: a panel over everything that takes every tap until one
    // lands on its close control.
    void openDebugger();

    // The latest SDK calls that reached the simulator (up to kJournalLines), one line each,
    // oldest first, such as "admob banner load UNIT keywords=game" (enums as numbers; secrets
    // left out).
    static constexpr std::size_t kJournalLines = 10000;
    std::vector<std::string> journal() const;
    // Every network and format that saw a request, a show or a paid event in this run.
    std::map<std::pair<Network, Format>, Tally> tally() const;
    // Every impression of this run, in order (up to kJournalLines).
    std::vector<Impression> impressions() const;
    // The options of the latest load of that network and format; none before one.
    std::optional<RequestOptions> latestRequest(Network network, Format format) const;

    // --- For the SDK stand-ins ---
    engine::MainThreadQueue& mainQueue() { return mainQueue_; }
    // The app's stored settings, which the stand-ins read the consent keys from at each request
    // (as a phone's SDKs read the app's preferences); null when the app gave none.
    void setAppStore(const engine::Store* store) { appStore_ = store; }
    const engine::Store* appStore() const { return appStore_; }
    // The device's consent situation, as a consent service's server answers it: on the
    // main-thread queue after the profile's regionLatency, or at once, with nothing sent, where
    // the run has no consent law (Region::Other).
    void askRegion(std::function<void(Region)> answer);
    bool online() const;
    double initLatency(Network network) const;
    void record(std::string line);
    // A paid (revenue) event the stand-in raised, worth `usd`; it is the value of the latest
    // impression of that network and format that has none.
    void notePaid(Network network, Format format, double usd);
    // What one paid event of the network and format is worth, in US dollars: the profile's eCPM
    // per impression, spread by its ecpmSpread with draws of a stream of its own, so the other
    // seeded draws stay where they were.
    double paidValue(Network network, Format format);
    // The options that the network's later loads carry, as its SDK was configured.
    void setRequestOptions(Network network, RequestOptions options);
    // Per-simulator state of one stand-in, made on first use.
    template <class T>
    std::shared_ptr<T> state();
    // Decides a load: `answer` gets "" for a fill or the network's error name, on the
    // network's thread after the latency. `privacy` is what the stand-in read of the stored
    // consent (sdk/sim/PrivacyKeys.h), added to the options its SDK was configured with.
    void request(Network network, Format format, const RequestOptions& privacy,
                 std::function<void(const std::string&)> answer);
    // Presents a full-screen ad on the overlay, or fails it: another is on screen, the ad is
    // not ready, or a show error was queued.
    void present(Network network, Format format, Presentation presentation);
    void raise(Network network, std::function<void()> event, double delay = 0);
    Registration onFocusChange(std::function<void(bool focused)> handler);
    static std::uint64_t newBannerId();
    void placeBanner(std::uint64_t id, BannerSlot slot);  // shows it, or updates it
    // A refresh filled the banner on screen: its new ad is another impression once a frame shows
    // it. Nothing for a banner that is not on screen.
    void bannerRenewed(std::uint64_t id);
    void removeBanner(std::uint64_t id);

  private:
    struct Pending {
        Network network;
        std::function<bool()> gate;  // on the main thread, under the lock; false drops it
        std::function<void()> event;
        int times = 1;
    };
    struct Step {
        double offset;
        std::function<bool()> gate;
        std::function<void()> event;
        int times = 1;
    };
    struct Showing {
        std::uint64_t id;
        Network network;
        Format format;
        double shownAt;
        double duration;
        double skipAfter;
        bool started = false;
        std::function<void()> clicked;
        std::function<void(bool)> ended;
    };
    struct Queued {
        std::deque<Outcome> once;
        std::optional<Outcome> always;
    };

    void raiseDue();
    // The lock is held by every function below.
    std::optional<Pending> takeDue();
    void schedule(double due, Pending pending);
    bool chance(double probability);
    double latency(const FormatProfile& profile);
    std::optional<Outcome> takeQueued(Network network, Format format, Side side);
    std::function<bool()> whileShowing(std::uint64_t id);
    std::function<bool()> endsShowing(std::uint64_t id);
    // Of the full-screen ad on screen, once started: whether it offers a skip, and whether it
    // has played to the end (and so offers its close).
    bool skipOffered() const;
    bool played() const;
    void endNow();
    void noteImpression(Network network, Format format, const std::string& unit,
                        std::optional<double> value);
    void notePaidLocked(Network network, Format format, double usd);
    double paidValueLocked(Network network, Format format);

    engine::Engine& app_;
    engine::MainThreadQueue& mainQueue_;
    Reachability reachable_;
    const Profile profile_;
    Simulator* previous_;  // attached to the same engine before this one
    const engine::Store* appStore_ = nullptr;

    mutable std::mutex mutex_;
    std::mt19937_64 random_;
    std::mt19937_64 revenueRandom_;
    double now_ = 0;
    std::uint64_t lastSeq_ = 0;
    std::map<std::pair<double, std::uint64_t>, Pending> pending_;
    std::map<std::tuple<Network, Format, Side>, Queued> queued_;
    std::optional<Viewer> viewer_;
    Region region_;
    std::map<std::uint64_t, BannerSlot> banners_;
    std::optional<Showing> showing_;
    bool debuggerOpen_ = false;
    std::function<void(std::function<void()>)> clickGate_;
    std::uint64_t lastShowId_ = 0;
    std::deque<std::string> journal_;
    std::map<Network, RequestOptions> requestOptions_;
    std::map<std::pair<Network, Format>, RequestOptions> latestRequests_;
    std::map<std::pair<Network, Format>, Tally> tally_;
    std::deque<Impression> impressions_;
    // Banners that came on screen since the latest step: an impression once a frame showed them
    // (a banner a reaction hides again at once was never seen).
    std::map<std::uint64_t, Impression> newBanners_;

    std::mutex statesMutex_;
    std::map<std::type_index, std::shared_ptr<void>> states_;
    std::shared_ptr<Subscribers<std::function<void(bool)>>> focusHandlers_;

    std::array<SdkThread, 3> threads_;  // one per network; last, so they stop first
};

template <class T>
std::shared_ptr<T> Simulator::state() {
    std::lock_guard lock(statesMutex_);
    auto& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return std::static_pointer_cast<T>(slot);
}

}  // namespace sdk::sim
