#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Controls.h"

namespace engine {
class Gui;
}

namespace game {

class InventorySystem;

// The player in the park: shows the child chosen in the menu, hides every child during a ride
// (when nothing steers the player's body either), and draws the pause menu (home, restart, resume)
// that holds the time scale at 0. The back key works as the pause button.
class PlayerActive : public engine::Component, public engine::DrawsControls {
  public:
    static void describe(engine::TypeBuilder<PlayerActive>& t);
    engine::Ref<InventorySystem> inventryPlayerActiveBallonWait;  // source of the ride flag
    engine::ObjectRef child1;
    engine::ObjectRef child2;
    engine::ObjectRef child3;
    engine::ObjectRef child4;
    engine::SkinPtr mySkin;         // custom styles 3 to 6: the four buttons
    bool isEscapedPressed = false;  // the pause flag
    engine::TexturePtr pausetxt;    // title image
    engine::TexturePtr hideText;    // full-screen overlay

    void onCreate() override;
    void onActivate() override;
    void onFrame() override;
    void onGui(engine::Gui& gui) override;
    std::vector<engine::DrawnControl> drawnControls() const override;

    // Where its controls sit: [x, y, width, height], fractions of the screen.
    engine::ControlPlace pauseRect{0, 0, 0.07f, 0.1f};
    engine::ControlPlace homeRect{0.42f, 0.52f, 0.18f, 0.11f};
    engine::ControlPlace restartRect{0.42f, 0.39f, 0.18f, 0.1f};
    engine::ControlPlace resumeRect{0.42f, 0.25f, 0.18f, 0.1f};
    engine::ControlPlace pauseTitleRect{0.4f, 0.1f, 0.23f, 0.13f};

    std::optional<std::string> check() const;

  private:
    void showChosenChild();
    void switchChildren(int chosen);  // 0 switches every child off
    // Whether the player's body may be steered (not during a ride, when the child is hidden).
    void steerable(bool on);
    const engine::Style* style(std::size_t index) const;

    // What assistive technology reads for its four buttons, in the player's language.
    std::string pauseName_, homeName_, restartName_, resumeName_;
};

}  // namespace game
