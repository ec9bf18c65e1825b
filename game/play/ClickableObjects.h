#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiText;
}

namespace game {

// A price tag: a ride zone that opens the buy dialog while the player stands in it, or a gift
// whose tag carries its price. Either writes the selection that the buy button works from.
class ClickableObjects : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ClickableObjects>& t);
    engine::ObjectRef buydialogue;
    engine::Ref<engine::UiText> textGiftName;
    engine::Ref<engine::UiText> textGiftPrice;
    engine::Ref<engine::UiText> textInfo;

    void onFirstFrame() override;
    void onZoneEnter(engine::Object& body) override;
    void onZoneExit(engine::Object& body) override;
    void onTap() override;
};

}  // namespace game
