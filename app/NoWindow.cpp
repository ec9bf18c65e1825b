// xmaspark-headless: every run is headless, so no window is ever asked for.
#include <iostream>

#include "app/Window.h"

bool windowBuilt() {
    return false;
}

int playInWindow(engine::Engine&, sdk::sim::Simulator&, engine::Store&, const Options&,
                 RunInputs&) {
    std::cerr << "xmaspark-headless: this program has no window; the window is xmaspark\n";
    return 2;
}
