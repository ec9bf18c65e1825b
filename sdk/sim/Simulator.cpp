/*
 * Plays the part of the ad networks on a clock that the app moves forward. Loads, shows and clicks
 * are decided when they are asked for and stored in pending_ under their due time; advancing the
 * clock or settling takes the due ones out in order and runs each on its network's thread. mutex_
 * guards the shared state and is not recursive: public methods take it, private helpers expect it
 * held, and handlers run without it so that they can call back in. A full-screen ad lives in
 * showing_ from a successful present until its end is taken from the queue. Banners wait in
 * newBanners_ until the next step turns them into impressions.
 */
#include "sdk/sim/Simulator.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace sdk::sim {
namespace {

// The engine's run state that names its simulator.
struct Attached {
    Simulator* sim = nullptr;
};

// Shared by all simulators in the process, so an id from one run does not recur in the next.
// Counting starts at 1, and being atomic it needs no simulator's lock.
std::atomic<std::uint64_t> g_lastBannerId{0};

// The enum's value is the position in threads_, which holds three, so the networks' values must
// stay within 0 to 2.
std::size_t index(Network network) {
    return static_cast<std::size_t>(network);
}

}  // namespace

Outcome Outcome::parse(Network network, Format format, std::string_view word) {
    if (!offers(network, format))
        throw std::invalid_argument(std::string(name(network)) + " has no " +
                                    std::string(name(format)) + " ads");
    // A no-fill keeps no error name here; request puts in the profile's own when the outcome is
    // used.
    if (word == "fill") return Outcome{Kind::Fill, {}, Side::Load};
    if (word == "fail") return Outcome{Kind::NoFill, {}, Side::Load};
    if (isLoadError(network, word)) return Outcome{Kind::Error, std::string(word), Side::Load};
    if (isShowError(network, format, word))
        return Outcome{Kind::Error, std::string(word), Side::Show};
    throw std::invalid_argument(engine::quoteInput(word) + " is no outcome of " +
                                std::string(name(network)) + " " + std::string(name(format)) +
                                ": expected fill, fail or one of its error names");
}

// Attaching stores the simulator attached before, so that the destructor can put it back. The
// members start in the order the class declares them: region_ reads profile_, not the parameter,
// which has been moved from by then. The revenue stream gets a seed that differs from the main
// one, so the two do not repeat each other's draws.
Simulator::Simulator(engine::Engine& app, Reachability reachable, Profile profile,
                     std::uint64_t seed)
    : app_(app),
      mainQueue_(app.mainThread()),
      reachable_(std::move(reachable)),
      profile_(std::move(profile)),
      previous_(std::exchange(app.runState<Attached>().sim, this)),
      random_(seed),
      revenueRandom_(seed ^ 0x5eedc0de),
      region_(profile_.region),
      focusHandlers_(std::make_shared<Subscribers<std::function<void(bool)>>>()) {}

// Steps back to the earlier simulator only while this one is the attached one. previous_ is a
// plain pointer, so simulators nested on one engine must be destroyed in reverse order of their
// construction.
Simulator::~Simulator() {
    Simulator*& attached = app_.runState<Attached>().sim;
    if (attached == this) attached = previous_;
}

Simulator* Simulator::of(engine::Engine& app) {
    return app.runState<Attached>().sim;
}

// Settles the banners of the last step before it moves the clock and raises events. A banner that
// a handler places during this call therefore waits for the next one, when a frame has had the
// chance to show it.
void Simulator::advanceTo(double seconds) {
    {
        std::lock_guard lock(mutex_);
        // Banners that came on screen before this step have been on screen in a frame since.
        for (auto& [id, impression] : newBanners_) {
            ++tally_[{impression.network, Format::Banner}].shows;
            const auto slot = banners_.find(id);  // on screen: listed in both
            // A value already there came through notePaid, and paying again would count the same
            // impression twice.
            if (slot != banners_.end() && slot->second.paidWithImpression && !impression.value) {
                impression.value = paidValueLocked(impression.network, Format::Banner);
                notePaidLocked(impression.network, Format::Banner, *impression.value);
            }
            // Keeps impressions_ sorted by time; one with an equal time goes after those already
            // listed.
            const auto at =
                std::upper_bound(impressions_.begin(), impressions_.end(), impression.at,
                                 [](double t, const Impression& i) { return t < i.at; });
            impressions_.insert(at, std::move(impression));
            if (impressions_.size() > kJournalLines) impressions_.pop_front();
        }
        newBanners_.clear();
        now_ = std::max(now_, seconds);
    }
    // Must come after the block above has released the lock, because raiseDue takes it again for
    // each event.
    raiseDue();
}

void Simulator::settle() {
    raiseDue();
}

// The queue is looked at afresh after each event, so what a handler schedules for the current time
// is still raised in this call.
void Simulator::raiseDue() {
    // One event at a time, and without the lock: a handler may call back into an SDK.
    while (auto due = takeDue()) threads_[index(due->network)].run(due->event, due->times);
}

double Simulator::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void Simulator::setFocus(bool focused) {
    // Only queues the report, and the handler list is walked when the event is raised. The event
    // shares ownership of the list and does not need this simulator for it.
    raise(Network::AdMob, [handlers = focusHandlers_, focused] {
        handlers->forEach([focused](const auto& handler) { handler(focused); });
    });
}

void Simulator::queue(Network network, Format format, const Outcome& outcome, int times) {
    std::lock_guard lock(mutex_);
    // The side is part of the key, so a queued show error is not used up by a load. Queuing fail
    // twice and then fill with kAlways makes the next two requests fail and the later ones fill; a
    // second kAlways replaces the first.
    Queued& q = queued_[{network, format, outcome.side}];
    if (times == kAlways) {
        q.always = outcome;
    } else {
        q.once.insert(q.once.end(), static_cast<std::size_t>(times), outcome);
    }
}

void Simulator::setViewer(const Viewer& viewer) {
    std::lock_guard lock(mutex_);
    viewer_ = viewer;
}

void Simulator::setRegion(Region region) {
    std::lock_guard lock(mutex_);
    region_ = region;
}

void Simulator::askRegion(std::function<void(Region)> answer) {
    Region region;
    {
        std::lock_guard lock(mutex_);
        // The region is copied so that the answer can run without the lock. A setRegion made while
        // the answer is on its way does not change it.
        region = region_;
    }
    if (region == Region::Other) {
        answer(region);
        return;
    }
    record("consent region ask");
    raise(
        Network::AdMob,
        [this, region, answer = std::move(answer)] {
            // Two hops: the event runs on the network's thread after the delay, and from there the
            // answer goes to the main queue, where it waits for the next drain.
            mainQueue_.post([region, answer] { answer(region); });
        },
        profile_.regionLatency);
}

OverlayView Simulator::overlay() const {
    std::lock_guard lock(mutex_);
    OverlayView view;
    for (const auto& [id, slot] : banners_) view.banners.push_back(slot.view);
    view.debugger = debuggerOpen_;
    // An ad that was presented but whose start has not been taken from the queue yet is not on
    // screen.
    if (showing_ && showing_->started)
        view.fullScreen = FullScreenView{showing_->network, showing_->format,
                                         now_ - showing_->shownAt, skipOffered(), played()};
    return view;
}

// Tries what lies on top first: the debugger, then the full-screen ad, then the banners. The state
// is read and the click built under the lock, but the gate is called after it is released.
bool Simulator::tap(float fx, float fy) {
    std::optional<Pending> click;
    std::pair<Network, Format> clickOf;
    std::function<void(std::function<void()>)> gate;
    {
        std::lock_guard lock(mutex_);
        if (debuggerOpen_) {
            if (closeControl().contains(fx, fy)) debuggerOpen_ = false;
            return true;
        }
        if (showing_ && showing_->started) {
            const bool skip = skipOffered() && skipControl().contains(fx, fy);
            const bool close = played() && closeControl().contains(fx, fy);
            if (skip || close) {
                endNow();
                return true;
            }
            // An ad without a click handler still takes the tap, so the tap does not reach the
            // game behind it.
            if (!showing_->clicked) return true;
            // The gate made by whileShowing drops the click event if this ad has gone by the time
            // the click is let through.
            click = Pending{showing_->network, whileShowing(showing_->id), showing_->clicked};
            clickOf = {showing_->network, showing_->format};
        } else {
            // banners_ is ordered by id, so going backwards gives the tap to the banner with the
            // highest id where two overlap.
            auto it = std::find_if(banners_.rbegin(), banners_.rend(), [&](const auto& banner) {
                return banner.second.view.rect.contains(fx, fy);
            });
            if (it == banners_.rend()) return false;
            if (!it->second.clicked) return true;
            click = Pending{it->second.view.network, {}, it->second.clicked};
            clickOf = {it->second.view.network, Format::Banner};
        }
        if (!clickGate_) {
            ++tally_[clickOf].clicks;
            schedule(now_, std::move(*click));
            return true;
        }
        // A copy, because setClickGate can replace the member once the lock is released.
        gate = clickGate_;
    }
    // Outside the lock: the gate is the app's code, and may let the click through at once.
    gate([this, click = std::move(*click), clickOf] {
        // The click is counted and timed when the gate runs it: a tap at 10 s let through at 14 s
        // falls due at 14, and one never run is not counted. The function uses this simulator, so
        // it must not be run after the simulator is destroyed.
        std::lock_guard lock(mutex_);
        ++tally_[clickOf].clicks;
        schedule(now_, click);
    });
    return true;
}

void Simulator::setClickGate(std::function<void(std::function<void()> click)> gate) {
    std::lock_guard lock(mutex_);
    clickGate_ = std::move(gate);
}

bool Simulator::coversScreen() const {
    std::lock_guard lock(mutex_);
    return debuggerOpen_ || (showing_ && showing_->started);
}

bool Simulator::back() {
    std::lock_guard lock(mutex_);
    if (debuggerOpen_) {
        debuggerOpen_ = false;
        return true;
    }
    if (!showing_ || !showing_->started) return false;
    // Before the ad has played out, the key is taken but changes nothing.
    if (played()) endNow();
    return true;
}

void Simulator::openDebugger() {
    std::lock_guard lock(mutex_);
    debuggerOpen_ = true;
}

void Simulator::closeAd() {
    std::lock_guard lock(mutex_);
    endNow();
}

void Simulator::skipAd() {
    std::lock_guard lock(mutex_);
    if (skipOffered()) endNow();
}

std::vector<std::string> Simulator::journal() const {
    std::lock_guard lock(mutex_);
    return {journal_.begin(), journal_.end()};
}

std::optional<RequestOptions> Simulator::latestRequest(Network network, Format format) const {
    std::lock_guard lock(mutex_);
    const auto it = latestRequests_.find({network, format});
    if (it == latestRequests_.end()) return std::nullopt;
    return it->second;
}

std::map<std::pair<Network, Format>, Tally> Simulator::tally() const {
    std::lock_guard lock(mutex_);
    return tally_;
}

std::vector<Impression> Simulator::impressions() const {
    std::lock_guard lock(mutex_);
    return {impressions_.begin(), impressions_.end()};
}

void Simulator::notePaid(Network network, Format format, double usd) {
    std::lock_guard lock(mutex_);
    notePaidLocked(network, format, usd);
    // A banner's payment may come before the frame that shows it.
    Impression* latest = nullptr;
    // Banners still waiting for their frame are newer than the listed ones, so they are looked at
    // first; of several from one network the highest id is kept.
    if (format == Format::Banner)
        for (auto& [id, impression] : newBanners_)
            if (impression.network == network) latest = &impression;
    if (!latest) {
        const auto it = std::find_if(impressions_.rbegin(), impressions_.rend(), [&](auto& i) {
            return i.network == network && i.format == format;
        });
        if (it != impressions_.rend()) latest = &*it;
    }
    // An impression keeps the first value it gets. A further payment still counts in the tally.
    if (latest && !latest->value) latest->value = usd;
}

double Simulator::paidValue(Network network, Format format) {
    std::lock_guard lock(mutex_);
    return paidValueLocked(network, format);
}

// eCPM is the price of a thousand impressions: 5 dollars with a spread of 0.2 gives 0.005, varied
// between 0.004 and 0.006. Without a spread nothing is drawn, so the revenue stream does not move.
double Simulator::paidValueLocked(Network network, Format format) {
    const FormatProfile& profile = profile_.of(network, format);
    const double value = profile.ecpm / 1000;
    if (profile.ecpmSpread == 0) return value;
    return value *
           (1 + profile.ecpmSpread * std::uniform_real_distribution<double>(-1, 1)(revenueRandom_));
}

void Simulator::notePaidLocked(Network network, Format format, double usd) {
    Tally& t = tally_[{network, format}];
    ++t.paidEvents;
    t.paidValue += usd;
}

void Simulator::noteImpression(Network network, Format format, const std::string& unit,
                               std::optional<double> value) {
    impressions_.push_back({network, format, unit, now_, value});
    if (impressions_.size() > kJournalLines) impressions_.pop_front();
    if (value) notePaidLocked(network, format, *value);
}

void Simulator::setRequestOptions(Network network, RequestOptions options) {
    std::lock_guard lock(mutex_);
    // Replaces the network's options as a whole. Loads already requested keep the copy they were
    // sent with.
    requestOptions_[network] = std::move(options);
}

bool Simulator::online() const {
    // Without a reachability function the device counts as online.
    return !reachable_ || reachable_();
}

double Simulator::initLatency(Network network) const {
    return profile_.networks.at(network).initLatency;
}

void Simulator::record(std::string line) {
    std::lock_guard lock(mutex_);
    journal_.push_back(std::move(line));
    if (journal_.size() > kJournalLines) journal_.pop_front();  // a long session keeps the latest
}

// Decides the outcome and counts it at once; only the answer waits for the latency. Being offline
// comes before a queued outcome, and a queued outcome before the profile's fill rate. The order of
// the draws (latency, fill, duplicate) is part of what a seed reproduces, so moving one changes
// seeded runs.
void Simulator::request(Network network, Format format, const RequestOptions& privacy,
                        std::function<void(const std::string&)> answer) {
    const bool reachable = online();  // asked outside the lock: it is the app's code
    std::lock_guard lock(mutex_);
    RequestOptions sent = requestOptions_[network];
    // The stored consent can only add a restriction: a flag set in the SDK's configuration stays
    // set whatever the consent says.
    sent.nonPersonalised = sent.nonPersonalised || privacy.nonPersonalised;
    sent.restrictedProcessing = sent.restrictedProcessing || privacy.restrictedProcessing;
    latestRequests_[{network, format}] = sent;
    const FormatProfile& profile = profile_.of(network, format);
    const double delay = latency(profile);
    std::string error;
    if (!reachable) {
        error = noConnectionError(network);  // queued outcomes wait for a request that goes out
    } else if (auto queued = takeQueued(network, format, Side::Load)) {
        error = queued->kind == Outcome::Kind::Fill     ? ""
                : queued->kind == Outcome::Kind::NoFill ? profile.noFill
                                                        : queued->error;
    } else if (!chance(profile.fillRate)) {
        error = profile.noFill;
    }
    Tally& tally = tally_[{network, format}];
    ++tally.requests;
    if (!sent.nonPersonalised) ++tally.personalised;
    if (error.empty())
        ++tally.fills;
    else
        ++tally.loadFailures[error];
    // A duplicate calls the answer twice for one request, while the tally above has counted it
    // once.
    const int times = chance(profile.duplicate) ? 2 : 1;
    schedule(now_ + delay,
             Pending{network, {}, [answer = std::move(answer), error] { answer(error); }, times});
}

// Either queues a failure or lays out the whole show in advance as steps: start, perhaps a click,
// perhaps a reward, and the end. Each step has a gate that is asked when it falls due, so an ad
// closed early silently drops the rest of its plan.
void Simulator::present(Network network, Format format, Presentation show) {
    std::lock_guard lock(mutex_);
    const FormatProfile& profile = profile_.of(network, format);
    std::string error;
    // showing_ is filled even before the start is raised, so a second show in the same step fails
    // too. A queued show error is taken only when the first two reasons don't apply, and otherwise
    // stays for a later show.
    if (showing_) {
        error = alreadyShowingError(network);
    } else if (!show.notReady.empty()) {
        error = show.notReady;
    } else if (auto queued = takeQueued(network, format, Side::Show)) {
        error = queued->error;
    }
    Tally& tally = tally_[{network, format}];
    if (!error.empty()) {
        ++tally.showFailures[error];
        if (show.failed)
            schedule(now_, Pending{network, {}, [failed = std::move(show.failed), error] {
                                       failed(error);
                                   }});
        return;
    }

    const Viewer viewer = viewer_.value_or(profile.viewer);
    const double duration = profile.duration;
    // With a duration of 30 and a skip after 5, a skipping viewer ends the ad at 5 and it does not
    // count as completed. If the skip came at 40, the smaller value is 30 and the ad has played
    // out. A close at or after the duration also counts as completed.
    double end = duration;
    if (viewer.action == Viewer::Action::Skip) end = std::min(profile.skipAfter, duration);
    if (viewer.action == Viewer::Action::Close) end = viewer.closeAfter;
    const bool completed = end >= duration;
    ++tally.shows;

    // Rewards are counted as the network grants them, each repeat included (Orvia's is its
    // completion).
    auto granted = [this, network, format] {
        // Runs later on the network's thread, where the lock is free; calling it directly in this
        // method would lock twice.
        std::lock_guard lock(mutex_);
        ++tally_[{network, format}].rewards;
    };
    std::function<void(bool)> ended = show.ended;
    // With no reward handler to carry the count, the reward is counted at an end that was played
    // to completion.
    if (format == Format::Rewarded && !show.rewarded)
        ended = [granted, ended](bool played) {
            if (played) granted();
            if (ended) ended(played);
        };
    // Tells this show's steps from those of a later one. If the ad is closed at 12 s and another
    // starts, the end planned here for 30 s finds a different id and leaves the new ad alone.
    const std::uint64_t id = ++lastShowId_;
    showing_ =
        Showing{id, network, format, now_, duration, profile.skipAfter, false, show.clicked, ended};

    std::vector<Step> steps;
    // The impression is noted at the first start raised, wherever the start lands.
    const auto noted = std::make_shared<std::atomic<bool>>(false);
    steps.push_back({0,
                     [this, id] {
                         if (!showing_ || showing_->id != id) return false;
                         showing_->started = true;
                         return true;
                     },
                     [this, network, format, unit = show.unit, paid = show.paid, noted,
                      started = show.started] {
                         // The first run sets the flag and notes the impression. A duplicated
                         // start calls the handler again but adds no second impression.
                         if (!noted->exchange(true)) {
                             std::lock_guard lock(mutex_);
                             noteImpression(network, format, unit, paid);
                         }
                         if (started) started();
                     }});
    if (viewer.action == Viewer::Action::Click && show.clicked) {
        // This click belongs to the simulated viewer, so it is counted here and does not pass
        // through the click gate.
        ++tally.clicks;
        steps.push_back({0, whileShowing(id), show.clicked});
    }
    // Must be added before the end step. Both can fall due at the same moment, and the end clears
    // showing_, after which this step's gate would drop the reward.
    if (completed && show.rewarded)
        steps.push_back({duration, whileShowing(id), [granted, rewarded = show.rewarded] {
                             granted();
                             rewarded();
                         }});
    steps.push_back({end, endsShowing(id), [ended, completed] {
                         if (ended) ended(completed);
                     }});

    // Repeats only the event; the gate still runs once for each step.
    for (Step& step : steps)
        if (chance(profile.duplicate)) step.times = 2;
    if (chance(profile.outOfOrder)) {
        // There are at least two steps, the start and the end, so the upper bound is not negative
        // and i + 1 stays in range. With start, reward and end, i is 0 or 1, and 1 reports the end
        // before the reward. Gates and offsets stay in place, so the overlay keeps its true course
        // and only the handlers see the wrong order.
        const std::size_t i =
            std::uniform_int_distribution<std::size_t>(0, steps.size() - 2)(random_);
        std::swap(steps[i].event, steps[i + 1].event);
        std::swap(steps[i].times, steps[i + 1].times);
    }
    for (Step& step : steps)
        schedule(now_ + step.offset,
                 Pending{network, std::move(step.gate), std::move(step.event), step.times});
}

void Simulator::raise(Network network, std::function<void()> event, double delay) {
    std::lock_guard lock(mutex_);
    // Has no gate, so the event is raised whatever is on screen by then.
    schedule(now_ + delay, Pending{network, {}, std::move(event)});
}

Registration Simulator::onFocusChange(std::function<void(bool)> handler) {
    return focusHandlers_->add(std::move(handler));
}

std::uint64_t Simulator::newBannerId() {
    return ++g_lastBannerId;
}

void Simulator::placeBanner(std::uint64_t id, BannerSlot slot) {
    std::lock_guard lock(mutex_);
    // try_emplace tells a new banner from an update, and only a new one starts an impression. The
    // slot must be read for it before the move below empties it.
    const auto [it, cameOn] = banners_.try_emplace(id);
    if (cameOn)
        newBanners_[id] = {slot.view.network, Format::Banner, slot.view.unit, now_, std::nullopt};
    it->second = std::move(slot);
}

void Simulator::bannerRenewed(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const auto it = banners_.find(id);
    if (it == banners_.end()) return;
    const BannerView& view = it->second.view;
    // Overwrites an entry still waiting for its frame, so two refills within one step make one
    // impression.
    newBanners_[id] = {view.network, Format::Banner, view.unit, now_, std::nullopt};
}

void Simulator::removeBanner(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    banners_.erase(id);
    newBanners_.erase(id);  // taken off before any frame showed it: no impression
}

// Hands out the earliest due event whose gate agrees, and drops the refused ones on the way. The
// gate runs here under the lock, just before the event, so it judges the state of that moment. It
// runs even when the event is empty, which keeps its effect on showing_.
std::optional<Simulator::Pending> Simulator::takeDue() {
    std::lock_guard lock(mutex_);
    while (!pending_.empty() && pending_.begin()->first.first <= now_) {
        Pending due = std::move(pending_.extract(pending_.begin()).mapped());
        if ((!due.gate || due.gate()) && due.event) return due;
    }
    return std::nullopt;
}

void Simulator::schedule(double due, Pending pending) {
    // The sequence number makes each key unique and keeps events due at the same time in the order
    // they were scheduled.
    pending_.emplace(std::pair{due, ++lastSeq_}, std::move(pending));
}

// Draws nothing for 0 or 1, so features that are switched off leave the seeded stream where it
// was.
bool Simulator::chance(double probability) {
    if (probability <= 0) return false;
    if (probability >= 1) return true;
    return std::uniform_real_distribution<double>(0, 1)(random_) < probability;
}

double Simulator::latency(const FormatProfile& profile) {
    // An empty or reversed range gives the minimum, without a draw.
    if (profile.latencyMax <= profile.latencyMin) return profile.latencyMin;
    return std::uniform_real_distribution<double>(profile.latencyMin, profile.latencyMax)(random_);
}

std::optional<Outcome> Simulator::takeQueued(Network network, Format format, Side side) {
    const auto it = queued_.find({network, format, side});
    if (it == queued_.end()) return std::nullopt;
    Queued& q = it->second;
    // Outcomes queued by count are used up from the front; the standing one is copied and stays.
    // An empty result leaves the decision to the caller.
    if (!q.once.empty()) {
        Outcome next = q.once.front();
        q.once.pop_front();
        return next;
    }
    return q.always;
}

std::function<bool()> Simulator::whileShowing(std::uint64_t id) {
    // Takes no lock because takeDue calls it with the lock held; locking here would deadlock.
    return [this, id] { return showing_ && showing_->id == id; };
}

// Both the planned end and an early close carry this gate. The first to fall due clears showing_
// and lets its event through, and the other is dropped, so one show does not end twice.
std::function<bool()> Simulator::endsShowing(std::uint64_t id) {
    return [this, id] {
        if (!showing_ || showing_->id != id) return false;
        showing_.reset();  // a later end of the same ad finds it gone
        return true;
    };
}

bool Simulator::skipOffered() const {
    if (!showing_ || !showing_->started) return false;
    const double shown = now_ - showing_->shownAt;
    // With a skip after 5 and a duration of 30, the skip is offered from 5 up to but not including
    // 30, where played takes over, so skip and close are not offered together.
    return shown >= showing_->skipAfter && shown < showing_->duration;
}

bool Simulator::played() const {
    return showing_ && showing_->started && now_ - showing_->shownAt >= showing_->duration;
}

// Schedules the end for the current time and leaves showing_ in place until the event is taken.
// Whether the ad was completed is settled now. A second call before then queues another end, which
// the gate drops.
void Simulator::endNow() {
    if (!showing_ || !showing_->started) return;
    const std::uint64_t id = showing_->id;
    const bool completed = played();
    schedule(now_,
             Pending{showing_->network, endsShowing(id), [ended = showing_->ended, completed] {
                         if (ended) ended(completed);
                     }});
}

}  // namespace sdk::sim
