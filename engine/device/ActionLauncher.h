#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Starts a system activity of the phone (for example its storage settings screen) with the
// intent typed into the scene.
class ActionLauncher : public Component {
  public:
    static void describe(engine::TypeBuilder<ActionLauncher>& t);
    std::string action;
    std::string uri;
    std::string mimeType;
    std::vector<std::string> extras;  // each "key=value"
    std::string chooserTitle;

    // Hands the intent to the application. An extra without '=' is reported and left out.
    void launch();
};

}  // namespace engine
