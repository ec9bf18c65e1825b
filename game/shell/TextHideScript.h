#pragma once

#include "engine/core/Component.h"

namespace game {

// Empties the UI text on its object each time the object is switched on.
class TextHideScript : public engine::Component {
  public:
    void onActivate() override;
};

}  // namespace game
