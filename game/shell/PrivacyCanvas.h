#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The privacy screen for a scene with several menu canvases: switches between the privacy
// canvas and the menu canvases, records acceptance, and hides the banner while privacy is up.
class PrivacyCanvas : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PrivacyCanvas>& t);
    engine::ObjectRef privacyCanvas;
    std::vector<engine::ObjectRef> menuCanvases;  // switched together, in list order

    void onCreate() override;
    void privacyOpenBtn();
    void privacyDoneBtn();
    void openPark();  // registered as "OpenRewardedScene"

  private:
    void showPrivacy(bool shown);
};

}  // namespace game
