/*
 * Runs a cross-promotion panel in a small scene and checks that the picture on show and the link
 * its button opens come from the same random pick. openPanel builds the scene, shown() reads the
 * pick back from the image, and press() reports the address the app opened. Both helpers use
 * pointers that openPanel sets, so it has to run first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "MediationFixture.h"
#include "ads/mediation/NativeAddCross.h"
#include "engine/gui/Ui.h"

using namespace mediation_test;
using ads::NativeAddCross;

namespace {

class CrossPromotionTest : public MediationTest {
  protected:
    NativeAddCross* panel = nullptr;
    engine::UiImage* image = nullptr;
    std::vector<engine::TexturePtr> pictures;

    void openPanel(int pictureCount, std::vector<std::string> links) {
        for (int i = 0; i < pictureCount; ++i) {
            // Each picture is its own object because shown() tells them apart by pointer; the name
            // plays no part in it.
            auto picture = std::make_shared<engine::Texture>();
            picture->name = "Promo" + std::to_string(i);
            pictures.push_back(picture);
        }
        // The lists are filled while the scene is being built, so the panel's first rotation
        // already finds them.
        open(1, [&](engine::Engine& en) {
            engine::Object& o = en.createObject("CrossPanel");
            image = &o.add<engine::UiImage>();
            panel = &o.add<NativeAddCross>();
            panel->ImageObj = o.refTo(image);
            panel->AllSprites = pictures;
            panel->AllURL = links;
        });
    }

    // Index of the picture on show, -1 for none.
    int shown() const {
        // A cleared image and an empty picture list both end in -1.
        auto it = std::find(pictures.begin(), pictures.end(), image->texture);
        return it == pictures.end() ? -1 : static_cast<int>(it - pictures.begin());
    }

    // What one press of the panel's button opens ("" for nothing).
    std::string press() {
        // The count is compared because back() alone would return the address of an earlier press
        // when this one opens nothing.
        const auto before = e.app().openedUrls().size();
        panel->OpenURL();
        return e.app().openedUrls().size() > before ? e.app().openedUrls().back() : "";
    }
};

const std::vector<std::string> kLinks = {"https://example.org/a", "https://example.org/b",
                                         "https://example.org/c"};

TEST_F(CrossPromotionTest, RotatesRightAwayThenEveryFiveSecondsKeepingTheMatchingLink) {
    openPanel(3, kLinks);
    for (int rotation = 0; rotation < 4; ++rotation) {
        ASSERT_NE(shown(), -1) << "rotation " << rotation;
        EXPECT_EQ(press(), kLinks[shown()]);
        // Clearing the image makes the next rotation visible even when it draws the same picture
        // again.
        image->texture = nullptr;
        // Stops one step short of five seconds, where the image must still be empty; the single
        // step after it completes the interval.
        runFor(5 - kStep);
        EXPECT_EQ(shown(), -1);
        e.step(kStep);
    }
}

TEST_F(CrossPromotionTest, EveryIndexIsDrawnAboutEquallyRepeatsIncluded) {
    openPanel(3, kLinks);
    e.random().seed(11);
    // With three pictures, 600 draws give about 200 each, and a draw equals the one before it a
    // third of the time, so about 200 repeats as well. The fixed seed keeps the result the same on
    // each run.
    int counts[3] = {}, repeats = 0, last = shown();
    for (int i = 0; i < 600; ++i) {
        panel->ChangeNativeAdd();
        ++counts[shown()];
        repeats += shown() == last;
        last = shown();
    }
    for (int c : counts) EXPECT_NEAR(c, 200, 50);
    EXPECT_NEAR(repeats, 200, 50);
}

TEST_F(CrossPromotionTest, OnePictureAlwaysShowsItsOwnLink) {
    openPanel(1, {kLinks[1]});
    for (int i = 0; i < 5; ++i) {
        panel->ChangeNativeAdd();
        EXPECT_EQ(shown(), 0);
        EXPECT_EQ(press(), kLinks[1]);
    }
}

TEST_F(CrossPromotionTest, NoPicturesDoNothing) {
    openPanel(0, kLinks);
    runFor(6);
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_EQ(press(), "");
}

TEST_F(CrossPromotionTest, PressBeforeAnyLinkOpensNothing) {
    engine::Object& o = e.createObject("Unstarted");  // made outside a scene: no frame has run
    auto& unstarted = o.add<NativeAddCross>();
    unstarted.AllURL = kLinks;
    unstarted.OpenURL();
    EXPECT_TRUE(e.app().openedUrls().empty());
}

TEST_F(CrossPromotionTest, PictureWithoutALinkGivesNoLink) {
    openPanel(2, {kLinks[0]});
    int seen[2] = {};
    // Forty draws over two pictures make it all but certain that both come up, which the last two
    // checks rely on.
    for (int i = 0; i < 40; ++i) {
        panel->ChangeNativeAdd();
        ++seen[shown()];
        EXPECT_EQ(press(), shown() == 0 ? kLinks[0] : "");  // never the link of an earlier pick
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(CrossPromotionTest, NoImageTypedInStillKeepsTheLink) {
    openPanel(1, {kLinks[2]});
    // Without an image the pick still happens and sets the link; only the drawing is skipped. The
    // texture is cleared first so that a stray write would show.
    panel->ImageObj = {};
    image->texture = nullptr;
    panel->ChangeNativeAdd();
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_EQ(press(), kLinks[2]);
}

TEST_F(CrossPromotionTest, ARefusedLinkIsLoggedByName) {
    openPanel(1, {"javascript:alert(1)"});
    // The refusal opens nothing, and its log line names the object, the field and the address so
    // that the wrong entry can be found in the scene.
    EXPECT_EQ(press(), "");
    ASSERT_FALSE(e.log().lines().empty());
    EXPECT_EQ(e.log().lines().back(),
              "NativeAddCross on \"CrossPanel\": AllURL \"javascript:alert(1)\" is not an http "
              "or https address");
}

}  // namespace
