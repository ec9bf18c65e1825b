/*
 * Puts a sum question between a request to leave the app and the callback that leaves it. leaveApp
 * runs the callback at once when gateBeforeLeaving asks for no gate; otherwise it finds or makes
 * the gate object and hands the callback to ask. From then on leave_ is both the pending action
 * and the open flag: onGui draws only while it is set, and answering, cancelling and teardown
 * clear it through close.
 */
#include "ads/mediation/ParentalGate.h"

#include <algorithm>
#include <memory>

#include "ads/mediation/ChildrenRules.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/Strings.h"

using ads::ParentalGate;

void ParentalGate::describe(engine::TypeBuilder<ParentalGate>& t) {
    t.op("pass", &ParentalGate::pass);
    t.op("fail", &ParentalGate::fail);
}

namespace ads {

namespace {

const char* const kWords[] = {"zero", "one", "two",   "three", "four",
                              "five", "six", "seven", "eight", "nine"};

}  // namespace

// `leave` must hold a callable, since isOpen tests leave_ itself. A request made while the gate is
// up is dropped, not queued.
void ParentalGate::ask(const std::string& what, std::function<void()> leave) {
    if (isOpen()) return;
    engine::Random& random = engine().random();
    // The upper bound is left out, so both numbers run from 3 to 9. That keeps them inside kWords
    // and the smallest choice, sum - 2, at 4 or more.
    first_ = random.range(3, 10);
    second_ = random.range(3, 10);
    // The right sum and three near it, in a random order.
    const int sum = first_ + second_;
    choices_ = {sum - 2, sum - 1, sum, sum + 1};
    // A Fisher-Yates shuffle: each place from the last down swaps with one at or before it, so the
    // right sum has no fixed position.
    for (int i = 3; i > 0; --i) std::swap(choices_[i], choices_[random.range(0, i + 1)]);
    leave_ = std::move(leave);
    const engine::Strings& strings = engine::strings(engine());
    const auto number = [&](int n) {
        return strings.text("number." + std::to_string(n), kWords[n]);
    };
    shown_ = strings.text("gate.question", "Ask a grown-up: what is {first} plus {second}?",
                          {{"first", number(first_)}, {"second", number(second_)}});
    cancelLabel_ = strings.text("gate.cancel", "Cancel");
    engine().gui().setModal(this, [this] { cancel(); });  // the back key is its Cancel
    engine().log().line("Parental gate before " + what + ": " + question());
}

std::string ParentalGate::question() const {
    return std::string("Ask a grown-up: what is ") + kWords[first_] + " plus " + kWords[second_] +
           "?";
}

void ParentalGate::pass() {
    if (isOpen()) answer(first_ + second_);
}

// Two above the sum is not on any button, and so is wrong for every question: 7 plus 5 offers 10
// to 13, and this answers 14.
void ParentalGate::fail() {
    if (isOpen()) answer(first_ + second_ + 2);
}

void ParentalGate::answer(int choice) {
    // The callback is moved out first because close clears leave_. The gate is then already shut
    // and the modal released when the callback runs. first_ and second_ survive close, so the
    // comparison below still holds.
    std::function<void()> leave = std::move(leave_);
    close();
    if (choice != first_ + second_) {
        engine().log().line("Parental gate not passed");
        return;
    }
    engine().log().line("Parental gate passed");
    leave();
}

void ParentalGate::close() {
    leave_ = nullptr;
    // Released only while this gate holds it, so a modal that something else has set since stays
    // in place.
    if (engine().gui().modal() == this) engine().gui().setModal(nullptr);
}

// Drops the pending callback without running it, and keeps the GUI from holding on to a gate that
// is going away.
void ParentalGate::onTeardown() {
    close();
}

void ParentalGate::onGui(engine::Gui& gui) {
    if (!isOpen()) return;
    static const auto backdrop =
        engine::plainStyle({0.02f, 0.04f, 0.1f, 0.92f}, engine::Color::white(), 0);
    static const auto panel =
        engine::plainStyle({0.95f, 0.93f, 0.86f, 1}, {0.1f, 0.1f, 0.15f, 1}, 0);
    static const auto asking =
        engine::plainStyle({0.95f, 0.93f, 0.86f, 1}, {0.1f, 0.1f, 0.15f, 1}, 34);
    // White on these faces reads at 5:1 (the answers) and 8:1 (Cancel) or better.
    static const auto choice =
        engine::plainStyle({0.16f, 0.38f, 0.72f, 1}, engine::Color::white(), 44);
    static const auto cancelFace =
        engine::plainStyle({0.3f, 0.3f, 0.33f, 1}, engine::Color::white(), 34);
    const float w = gui.screenWidth(), h = gui.screenHeight();
    gui.label({0, 0, w, h}, "", backdrop.get());
    gui.label({0.2f * w, 0.2f * h, 0.6f * w, 0.6f * h}, "", panel.get());
    gui.label({0.22f * w, 0.24f * h, 0.56f * w, 0.16f * h}, shown_, asking.get());
    // Cancel is as large as an answer, so a grown-up leaving hits it as easily.
    const engine::Rect slot = gui.target({0, 0.46f * h, 0.11f * w, 0.14f * h});
    // Steps are at least 1.15 slot widths, so neighbouring answers do not overlap. Four buttons
    // span three steps and one width: on a screen 1000 wide with a slot of 110, the step is 135,
    // the row 515, and it starts at 242.5.
    const float step = std::max(0.135f * w, slot.width * 1.15f);
    const float left = 0.5f * w - (3 * step + slot.width) / 2;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const engine::Rect r{left + step * static_cast<float>(i), slot.y, slot.width, slot.height};
        if (gui.button(r, std::to_string(choices_[i]), choice.get())) {
            answer(choices_[i]);
            // The gate has closed by now, so the remaining buttons must not be handled in this
            // pass.
            return;
        }
    }
    const float cancelWidth = std::max(slot.width, 0.16f * w);
    if (gui.button({0.5f * w - cancelWidth / 2, slot.y + slot.height + 0.05f * h, cancelWidth,
                    slot.height},
                   cancelLabel_, cancelFace.get()))
        cancel();
}

void ParentalGate::cancel() {
    engine().log().line("Parental gate cancelled");
    close();
}

ParentalGate* openParentalGate(engine::Engine& engine) {
    engine::Object* o = engine.findAny(ParentalGate::kObjectName);
    ParentalGate* gate = o ? o->get<ParentalGate>() : nullptr;
    return gate && gate->isOpen() ? gate : nullptr;
}

void leaveApp(engine::Engine& engine, const std::string& what, std::function<void()> leave) {
    if (!gateBeforeLeaving(engine)) {
        leave();
        return;
    }
    engine::Object* o = engine.findAny(ParentalGate::kObjectName);
    if (!o) {
        o = &engine.createObject(ParentalGate::kObjectName);
        engine.keepAcrossLoads(*o);
    }
    ParentalGate* gate = o->get<ParentalGate>();
    // An object of that name may exist without the component; it is then given one.
    if (!gate) gate = &o->add<ParentalGate>();
    gate->ask(what, std::move(leave));
}

void leaveApp(engine::Component& asker, const std::string& what, std::function<void()> leave) {
    // The asker is checked when the callback runs, not when the gate opens. If it goes away while
    // the question is up, a right answer closes the gate and does nothing more.
    leaveApp(asker.engine(), what, [alive = asker.self(&asker), leave = std::move(leave)] {
        if (alive.get()) leave();
    });
}

}  // namespace ads
