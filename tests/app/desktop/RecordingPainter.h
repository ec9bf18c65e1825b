/*
 * Draws nothing and keeps the rectangles and texts it is given, in call order, for tests to read
 * back; colours are dropped. Assigning a fresh one empties the lists and also puts the screen back
 * to 1000 by 500.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/gl/Painter.h"

namespace desktop_test {

// Keeps what was painted.
struct RecordingPainter : engine::gl::Painter {
    struct Text {
        engine::Rect rect;
        std::string text;
        int size;
    };
    std::vector<engine::Rect> fills;
    std::vector<Text> texts;

    float screenWidth = 1000, screenHeight = 500;

    float width() const override { return screenWidth; }
    float height() const override { return screenHeight; }
    void fillRect(const engine::Rect& rect, engine::Color) override { fills.push_back(rect); }
    void text(const engine::Rect& rect, std::string_view text, engine::Color, int size) override {
        // The text is copied, since the view may not outlive the call.
        texts.push_back({rect, std::string(text), size});
    }
    std::vector<std::string> words() const {
        std::vector<std::string> out;
        for (const auto& t : texts) out.push_back(t.text);
        return out;
    }
};

}  // namespace desktop_test
