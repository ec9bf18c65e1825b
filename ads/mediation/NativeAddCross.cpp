/*
 * Swaps a panel's picture at random every few seconds and opens the link that belongs to the
 * latest pick. ChangeNativeAdd sets the picture and url from one index, and OpenURL reads only
 * url, so the two stay in step.
 */
#include "ads/mediation/NativeAddCross.h"

#include "ads/mediation/ParentalGate.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

using ads::NativeAddCross;

void NativeAddCross::describe(engine::TypeBuilder<NativeAddCross>& t) {
    t.field("ImageObj", &NativeAddCross::ImageObj, "the image that shows the promoted app");
    t.field("AllSprites", &NativeAddCross::AllSprites, "the promoted apps' pictures, one per link");
    t.field("AllURL", &NativeAddCross::AllURL,
            "the promoted apps' links (http or https), one per picture");
    t.op("ChangeNativeAdd", &NativeAddCross::ChangeNativeAdd);
    t.op("OpenURL", &NativeAddCross::OpenURL);
}

namespace ads {

void NativeAddCross::onFirstFrame() {
    callRepeating(0.0, 5.0, &NativeAddCross::ChangeNativeAdd);
}

void NativeAddCross::ChangeNativeAdd() {
    if (AllSprites.empty()) return;
    const auto i =
        static_cast<std::size_t>(engine().random().range(0, static_cast<int>(AllSprites.size())));
    if (engine::UiImage* image = ImageObj.get()) image->texture = AllSprites[i];
    // With fewer links than pictures, url is cleared instead of keeping the previous picture's
    // link.
    url = i < AllURL.size() ? AllURL[i] : std::string();
}

void NativeAddCross::OpenURL() {
    if (url.empty()) return;
    // The link is copied into the callback because a later ChangeNativeAdd may replace url while
    // the parental gate waits for an answer.
    leaveApp(*this, "a cross-promotion link", [this, link = url] {
        if (!engine().app().openUrl(link))
            engine().log().line("NativeAddCross on \"" + object().path() + "\": AllURL \"" + link +
                                "\" is not an http or https address");
    });
}

}  // namespace ads
