#include <gtest/gtest.h>

#include "engine/backend/gl/ScreenView.h"

namespace {

// A picture keeps its aspect in a rect of another shape (the menu's cross-promotion picture, a
// square, in a tall rect upright and a wide one sideways), centred and as large as fits.
TEST(ScreenView, APictureKeepsItsAspectCentredInItsRect) {
    struct Case {
        engine::Rect rect;
        float aspect;
        engine::Rect drawn;
    };
    const Case cases[] = {
        {{8, 480, 46, 100}, 1, {8, 507, 46, 46}},    // tall: a band above and below
        {{10, 220, 100, 46}, 1, {37, 220, 46, 46}},  // wide: a band either side
        {{0, 0, 200, 100}, 2, {0, 0, 200, 100}},     // the picture's own shape
        {{0, 0, 200, 100}, 0, {0, 0, 200, 100}},     // no picture: the rect
    };
    for (const Case& c : cases) EXPECT_EQ(engine::gl::keepingAspect(c.rect, c.aspect), c.drawn);
}

}  // namespace
