#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/gui/Ui.h"

namespace ads {

// The cross-promotion panel: shows a randomly chosen picture every 5 s and opens the link of the
// picture on show when its button is pressed.
class NativeAddCross : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<NativeAddCross>& t);
    engine::Ref<engine::UiImage> ImageObj;
    std::vector<engine::TexturePtr> AllSprites;
    std::vector<std::string> AllURL;  // AllURL[i] belongs to AllSprites[i]

    void onFirstFrame() override;
    // Any index, the one on show included. No pictures: nothing; no link at that index: no link.
    void ChangeNativeAdd();
    // Opens the link of the picture on show; nothing before the first link.
    void OpenURL();

  private:
    std::string url;  // empty: no link
};

}  // namespace ads
