/*
 * Draws three coloured boxes off-screen and reads single pixels back to see whether later changes
 * to them reach the picture. The fixture brings up SDL, a GL context, the renderer and a scene
 * with a camera, in that order, and takes them down in reverse. Each read draws a fresh frame
 * first, so the test alternates between changing the scene and reading a pixel, and the first read
 * fixes what the renderer saw standing still.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/backend/desktop/Png.h"
#include "engine/backend/desktop/SdlFont.h"
#include "engine/backend/gl/Renderer.h"
#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "tests/app/desktop/PixelNear.h"

namespace {

using desktop_test::pixelNear;
using engine::Color;

constexpr int kWidth = 320, kHeight = 180;

// The renderer on an off-screen GL context: frames drawn one after another, read back.
class StillBatchTest : public ::testing::Test {
  protected:
    // The last argument 0 keeps a video driver already set in the environment. This must run
    // before SDL_Init, which picks the driver.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    // A failed ASSERT leaves this method early and skips the test body, but TearDown still runs,
    // so it checks the window and context for null.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        // SDL applies these attributes when it creates the window and context, so they must be set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        renderer = std::make_unique<engine::gl::Renderer>();
        auto error =
            renderer->init({.lookup = SDL_GL_GetProcAddress,
                            .readImage = engine::desktop::readPng,
                            .openFont = engine::desktop::openSdlFont,
                            .defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                            .assets = {}});
        ASSERT_FALSE(error) << *error;
        renderer->drawScale().fix(1);
        e.setScreenSize(kWidth, kHeight);
        // The camera looks level at height 1, where the boxes start, so their centres lie on the
        // picture's middle row.
        auto& eye = e.createObject("Camera");
        eye.setWorldPosition({0, 1, -8});
        eye.add<engine::Camera>().background = kSky;
        eye.lookAt({0, 1, 0});
    }
    void TearDown() override {
        renderer.reset();  // while the context is there
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }

    engine::Mesh& box(const char* name, engine::Vec3 at, Color color) {
        auto& o = e.createObject(name);
        o.setWorldPosition(at);
        auto& mesh = o.add<engine::Mesh>();
        mesh.color = color;
        return mesh;
    }
    // Draws a frame; the pixel at a fraction of the width and height (from the top).
    std::array<std::uint8_t, 4> drawAndRead(float fx, float fy) {
        renderer->draw(e, kWidth, kHeight, {});
        std::array<std::uint8_t, 4> p{};
        // GL counts rows from the bottom, hence 1 - fy: (0.38, 0.18) reads column 121, row 147. An
        // fy of 0 would give row 180, just outside the frame.
        renderer->gl().ReadPixels(static_cast<int>(fx * kWidth),
                                  static_cast<int>((1 - fy) * kHeight), 1, 1, GL_RGBA,
                                  GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    static constexpr Color kSky{0.2f, 0.3f, 0.9f, 1};
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<engine::gl::Renderer> renderer;
    engine::Engine e;
};

// Meshes standing still when the scene is first drawn go into one buffer; one that moves, is
// switched off, hidden or changes its colour afterwards is drawn where and as it is now.
TEST_F(StillBatchTest, AMeshThatMovesHidesOrChangesLeavesTheBatch) {
    engine::Mesh& left = box("Left", {-2, 1, 0}, {1, 0, 0, 1});
    engine::Mesh& right = box("Right", {2, 1, 0}, {0, 1, 0, 1});
    engine::Mesh& middle = box("Middle", {0, 1, 0}, {1, 1, 0, 1});
    const auto at = [&](float fx) { return drawAndRead(fx, 0.5f); };
    // The sky is about (51, 77, 230) in bytes, so red or green above 100 cannot be the sky.
    EXPECT_GT(at(0.38f)[0], 100) << "the red box, left";
    EXPECT_GT(at(0.62f)[1], 100) << "the green box, right";
    EXPECT_GT(at(0.5f)[1], 100) << "the yellow box, middle";

    // Only the height changes, so the box stays in the column at 0.38 and is looked for further
    // up.
    left.object().setWorldPosition({-2, 4, 0});  // up and out of the middle row
    EXPECT_TRUE(pixelNear(at(0.38f), kSky)) << "the moved box is gone from where it stood";
    EXPECT_GT(drawAndRead(0.38f, 0.18f)[0], 100) << "and drawn where it went";

    right.object().setSwitchedOn(false);
    EXPECT_TRUE(pixelNear(at(0.62f), kSky)) << "a switched-off box is not drawn";
    right.object().setSwitchedOn(true);
    EXPECT_GT(at(0.62f)[1], 100) << "and it is drawn again when switched back on";

    middle.color = {0, 0, 1, 1};
    const auto blue = at(0.5f);
    EXPECT_GT(blue[2], 100);
    // Blue above 100 would also hold for the sky; green below 60 rules out both the sky's 77 and
    // the old yellow.
    EXPECT_LT(blue[1], 60) << "a change of colour shows";
    // This switches off the mesh component alone, where the green box was switched off through its
    // object.
    middle.setEnabled(false);
    EXPECT_TRUE(pixelNear(at(0.5f), kSky)) << "a mesh switched off is not drawn";
}

}  // namespace
