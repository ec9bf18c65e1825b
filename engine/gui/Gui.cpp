/*
 * Runs the same component code once per pass, with each control acting on the pass it is called
 * in. Repaint collects items in drawing_, and endFrame publishes them as drawn_, which drawList
 * and buttonAt read. A click spans two passes: PointerDown records the button hit, and PointerUp
 * compares against that record. beginPass and then beginComponent have to run before a component's
 * controls.
 */
#include "engine/gui/Gui.h"

#include <algorithm>

namespace engine {

// Draw items keep a bare Style pointer, so the caller has to hold the returned style while a list
// drawn with it is in use.
std::shared_ptr<const Style> plainStyle(Color background, Color ink, int fontSize) {
    auto style = std::make_shared<Style>();
    style->background = std::make_shared<Texture>(Texture{"", background, ""});
    style->textColor = ink;
    style->fontSize = fontSize;
    return style;
}

void Gui::beginPass(GuiPass pass, float pointerX, float pointerY) {
    pass_ = pass;
    pointerX_ = pointerX;
    pointerY_ = pointerY;
    if (pass == GuiPass::PointerDown) {
        hotComponent_ = nullptr;
        hotIndex_ = -1;
        pressTaken_ = false;
    }
    if (pass == GuiPass::Repaint) drawing_.clear();
}

void Gui::beginComponent(const Component* component) {
    current_ = component;
    // A button is known by its count within its component, so the component has to draw the same
    // buttons in the same order on press and release.
    controlIndex_ = 0;
}

void Gui::endFrame() {
    // The dialog that takes every press is drawn over the rest, whatever order its owner ran in:
    // its items, drawn in one run by its owner's hook, move to the end (in place, no allocation).
    const auto isModal = [](const GuiDrawItem& item) { return item.modal; };
    // Items A, M1, M2, B, with M1 and M2 modal, become A, B, M1, M2. With no modal item both
    // searches give the end and nothing moves.
    const auto first = std::find_if(drawing_.begin(), drawing_.end(), isModal);
    std::rotate(first, std::find_if_not(first, drawing_.end(), isModal), drawing_.end());
    drawn_.swap(drawing_);
}

void Gui::label(const Rect& rect, std::string_view text, const Style* style) {
    if (pass_ == GuiPass::Repaint)
        drawing_.push_back({GuiDrawItem::Kind::Label,
                            rect,
                            std::string(text),
                            style,
                            nullptr,
                            modal_ && modal_ == current_,
                            {}});
}

bool Gui::button(const Rect& rect, std::string_view text, const Style* style,
                 std::string_view name) {
    const int index = controlIndex_++;
    switch (pass_) {
        case GuiPass::Repaint:
            drawing_.push_back({GuiDrawItem::Kind::Button, rect, std::string(text), style, nullptr,
                                modal_ && modal_ == current_, std::string(name)});
            return false;
        case GuiPass::PointerDown:
            // The first button drawn under the press takes it.
            if (!pressTaken_ && (!modal_ || modal_ == current_) &&
                rect.contains(pointerX_, pointerY_)) {
                pressTaken_ = true;
                hotComponent_ = current_;
                hotIndex_ = index;
            }
            return false;
        case GuiPass::PointerUp:
            if (hotComponent_ == current_ && hotIndex_ == index) {
                // Cleared even when the release is outside, so one press gives at most one click.
                hotComponent_ = nullptr;
                hotIndex_ = -1;
                const bool inside = rect.contains(pointerX_, pointerY_);
                clicks_ += inside ? 1 : 0;
                return inside;
            }
            return false;
        case GuiPass::Layout:
            return false;
    }
    return false;
}

void Gui::texture(const Rect& rect, const TexturePtr& texture) {
    if (pass_ == GuiPass::Repaint)
        drawing_.push_back({GuiDrawItem::Kind::Texture, rect, {}, nullptr, texture, false, {}});
}

Rect fingerTarget(const Rect& r, float screenWidth, float screenHeight) {
    const float least = minTarget(screenWidth, screenHeight);
    // On a 1280 x 720 screen the least size is 44: a 20 x 30 rect at (0, 100) becomes 44 x 44 at
    // (0, 93), its x of -12 moved back to 0. Capping the size at the screen's keeps the upper
    // bounds of the clamps below from going negative.
    const float w = std::min(std::max(r.width, least), screenWidth),
                h = std::min(std::max(r.height, least), screenHeight);
    const float x = std::clamp(r.x - (w - r.width) / 2, 0.0f, screenWidth - w),
                y = std::clamp(r.y - (h - r.height) / 2, 0.0f, screenHeight - h);
    return {x, y, w, h};
}

bool Gui::buttonAt(float x, float y) const {
    for (const auto& item : drawn_)
        if (item.kind == GuiDrawItem::Kind::Button && (!item.modal || modal_) &&
            item.rect.contains(x, y))
            return true;
    return false;
}

}  // namespace engine
