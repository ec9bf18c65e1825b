/*
 * Turns a stop signal into a request to quit: the handler notes the signal's number and calls quit
 * on the application that a file-wide pointer names. The destructor clears the pointer and leaves
 * the handler installed. As the pointer is shared, a second StopSignals would take it over from
 * the first.
 */
#include "app/StopSignals.h"

#include <atomic>
#include <csignal>

#include "engine/platform/Application.h"

namespace {

std::atomic<engine::Application*> asked{nullptr};
volatile std::sig_atomic_t received = 0;

extern "C" void onStopSignal(int signal) {
    received = signal;
    if (engine::Application* app = asked.load()) app->quit();
}

}  // namespace

StopSignals::StopSignals(engine::Application& app) {
    // Set before the handler is installed, so a signal arriving at once finds its application.
    asked = &app;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        // One ignored from the start stays ignored (nohup, a shell's background job).
        struct sigaction before {};
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    asked = nullptr;
}

int StopSignals::caught() {
    return received;
}

const char* StopSignals::name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
    }
    return "a signal";
}
