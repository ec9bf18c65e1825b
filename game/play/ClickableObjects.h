#pragma once

#include <string>
#include <vector>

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
    int price = 0;  // in wallet units; the price line shows it

    // A tag that is neither a ride zone nor a gift, and a price of 0 or less, are noted at load.
    std::vector<std::string> notes() const;

    void onFirstFrame() override;
    void onZoneEnter(engine::Object& body) override;
    void onZoneExit(engine::Object& body) override;
    void onTap() override;
};

}  // namespace game
