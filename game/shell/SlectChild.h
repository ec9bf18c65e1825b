#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Controls.h"

namespace game {

// The child selection menu: a GUI with the wallet, arrows through the four children and a play
// button; the privacy canvas switch; the ad panel; and a banner call 8 s after the menu starts.
class SlectChild : public engine::Component, public engine::DrawsControls {
  public:
    static void describe(engine::TypeBuilder<SlectChild>& t);
    engine::ObjectRef child1, child2, child3, child4;
    engine::ObjectRef addPanel;
    engine::ObjectRef privacyCanvas;
    engine::ObjectRef menuCanvas;
    bool iscanvasshow = false;  // the privacy canvas is up: no GUI controls are drawn
    engine::SkinPtr mySkin;

    void onCreate() override;
    void onFirstFrame() override;
    void onGui(engine::Gui& gui) override;
    std::vector<engine::DrawnControl> drawnControls() const override;

    // Where its controls sit: [x, y, width, height], fractions of the screen.
    engine::ControlPlace nextChildRect{0.85f, 0.33f, 0.13f, 0.23f};
    engine::ControlPlace previousChildRect{0.01f, 0.33f, 0.13f, 0.23f};
    engine::ControlPlace playRect{0.4f, 0.01f, 0.2f, 0.1f};
    engine::ControlPlace walletRect{0.05f, 0.05f, 0.37f, 0.2f};

    std::optional<std::string> check() const;

    void watchAdd();
    void privacyOpenBtn();
    void privacyDoneBtn();

  private:
    void showBanners();
    void showPrivacy(bool shown);
    void showSelectedChild();

    int selectedChild_ = 1;  // 1..4
    // What assistive technology reads for the arrows and Play, in the player's language.
    std::string nextName_, previousName_, playName_;
};

}  // namespace game
