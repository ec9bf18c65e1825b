#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace ads {

// The gate an adult passes before the app is left with the children's audience (a store page,
// a cross-promotion link, a click on an ad): a dialog over everything that asks for the sum of
// two numbers written as words, with four numbers to pick from. A young child who cannot read
// them picks at random; the right one opens the way out, a wrong one or Cancel (or the back
// key) closes the gate and nothing more. It is drawn by the immediate-mode GUI, so every backend
// shows it, and while it is up it takes every press.
class ParentalGate : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ParentalGate>& t);
    static constexpr const char* kObjectName = "ParentalGate";

    // Opens the gate before `leave`, described by `what` in the log. While the gate is up a
    // second way out is not taken.
    void ask(const std::string& what, std::function<void()> leave);
    bool isOpen() const { return static_cast<bool>(leave_); }
    // Answers as an adult would (the right sum) or as a child might (a wrong one).
    void pass();
    void fail();
    // "Ask a grown-up: what is seven plus five?" (in English, as the log has it)
    std::string question() const;
    // The question as the player reads it, in the player's language.
    const std::string& shownQuestion() const { return shown_; }

    void onGui(engine::Gui& gui) override;
    void onTeardown() override;

  private:
    void answer(int choice);
    void cancel();
    void close();

    int first_ = 0, second_ = 0;
    std::array<int, 4> choices_{};
    std::string shown_, cancelLabel_;
    std::function<void()> leave_;
};

// The one way out of the app: with the children's audience through the parental gate (made
// the first time it is needed, kept across scene loads), else at once. `leave` runs only while
// `asker` lives.
void leaveApp(engine::Component& asker, const std::string& what, std::function<void()> leave);
// The same for a way out that belongs to no component (a click on an ad).
void leaveApp(engine::Engine& engine, const std::string& what, std::function<void()> leave);
// The gate that is up, for the scenario's gate command; null when none is.
ParentalGate* openParentalGate(engine::Engine& engine);

}  // namespace ads
