/*
 * Holds an undo function and runs it once, on reset, on destruction or when another registration
 * is moved in.
 */
#include "sdk/sim/Registration.h"

#include <utility>

namespace sdk::sim {

Registration::Registration(std::function<void()> undo) : undo_(std::move(undo)) {}

Registration::Registration(Registration&& other) noexcept : undo_(std::exchange(other.undo_, {})) {}

Registration& Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        reset();
        undo_ = std::exchange(other.undo_, {});
    }
    return *this;
}

Registration::~Registration() {
    reset();
}

void Registration::reset() {
    // Emptied before the call, so a reset made from within the undo finds nothing to run.
    if (auto undo = std::exchange(undo_, {})) undo();
}

}  // namespace sdk::sim
