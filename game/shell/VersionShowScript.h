#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Writes "V" and the version into the UI text on its object.
class VersionShowScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<VersionShowScript>& t);
    std::string version;  // without the "V"

    void onFirstFrame() override;
};

}  // namespace game
