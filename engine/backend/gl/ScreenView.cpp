/*
 * Paints the flat layers of a frame through the canvas, later items covering earlier ones. draw()
 * gathers the enabled elements, sorts them by canvas order and has sizeLabels() settle the button
 * labels before it paints anything. Veils found on the way are held back until the GUI's draw list
 * is painted. Elements and draw list share the same helpers for faces, icons and symbols, so both
 * look alike. The gathered lists hold plain pointers into the engine's objects and are refilled at
 * the start of their use in each draw().
 */
#include "engine/backend/gl/ScreenView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"

namespace engine::gl {

namespace {

constexpr int kDefaultTextSize = 16;
constexpr int kLargestLabel = 32;  // a button's label at 720, however tall the button
const Color kButtonFace{0.24f, 0.27f, 0.33f, 0.9f};
const Color kButtonEdge{0.85f, 0.88f, 0.95f, 0.9f};

// Alpha is multiplied as well: white changes nothing, and a tint with alpha 0.5 halves the other
// colour's opacity.
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The style's own size wins over its font's, and the default serves when neither is there. The
// result is not yet scaled; callers pass it through scaled().
int textSize(const Style* style) {
    if (style && style->fontSize > 0) return style->fontSize;
    if (style && style->font) return style->font->size;
    return kDefaultTextSize;
}

// Size 16 at a scale of 1.5 gives 24. The floor of 1 keeps a very small scale from asking for text
// of size 0.
int scaled(int size, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

std::string fontFile(const FontPtr& font) {
    return font ? font->file : std::string();
}

// A veil darkens or tints the whole screen, over the GUI: it covers the screen, has no picture,
// and can be seen through.
bool isVeil(const UiImage& image) {
    // The image's place is in fractions of the screen, so x = -0.1 with width 1.2 still covers it
    // (-0.1 + 1.2 = 1.1), while x = 0.1 does not.
    const bool covers =
        image.x <= 0 && image.y <= 0 && image.x + image.width >= 1 && image.y + image.height >= 1;
    // A texture that has only a colour does not count as a picture, so such an image can still be
    // a veil.
    const bool picture = image.texture && !image.texture->imageFile.empty();
    return covers && !picture && image.color.a < 1;
}

}  // namespace

Rect keepingAspect(const Rect& r, float aspect) {
    // The aspect is a divisor below, so zero must leave here.
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    // In a rect of 200x100, an aspect of 1 gives 100x100 moved in by 50 from the left; an aspect
    // of 4 is held by the width and gives 200x50, moved down by 25.
    const float w = std::min(r.width, r.height * aspect), h = w / aspect;
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

void ScreenView::background(const Rect& rect, const Texture* texture, Color tint) {
    const Color c = texture ? times(tint, texture->color) : tint;
    if (texture && texture->round)
        canvas_.circle(rect.x + rect.width / 2, rect.y + rect.height / 2,
                       std::min(rect.width, rect.height) / 2, c);
    else
        canvas_.image(rect, images_.get(texture), c);
    if (!texture || texture->text.empty()) return;
    // Judged from the tinted colour, not from the picture's pixels. Pure green weighs 0.6 and gets
    // dark ink, pure red weighs 0.3 and gets white. The ink takes the face's alpha, so the text
    // fades along with it.
    const bool light = 0.3f * c.r + 0.6f * c.g + 0.1f * c.b > 0.55f;
    const Color ink = light ? Color{0.15f, 0.08f, 0.05f, c.a} : Color{1, 1, 1, c.a};
    canvas_.text(inset(rect), texture->text, ink, static_cast<int>(rect.height * 0.6f), {},
                 TextAlign::Center);
}

// A rect of 200x40 has a margin of 2 on each side, leaving 196x36.
Rect ScreenView::inset(const Rect& r) {
    const float side = std::min(r.width, r.height) * 0.05f;
    return {r.x + side, r.y + side, r.width - 2 * side, r.height - 2 * side};
}

void ScreenView::textWithIcon(const Texture* icon, const Rect& r, std::string_view text,
                              Color color, int size, const std::string& font, TextAlign align) {
    // An icon without text is not drawn, since its place comes from where the text lands.
    if (!icon || text.empty()) {
        canvas_.text(r, text, color, size, font, align);
        return;
    }
    // The icon takes room inside the rect, as wide as a line of the text is high, so the two
    // stay inside it together however the text is fitted.
    const float room = std::min(r.height, canvas_.measure(text, size, font).second) * 1.25f;
    const Rect drawn =
        canvas_.text({r.x + room, r.y, r.width - room, r.height}, text, color, size, font, align);
    if (drawn.height <= 0) return;
    // The text may have shrunk or broken into lines, so the line count is estimated from the
    // height drawn. With a measured line of 20 the room is 25; text drawn 40 high counts as 2
    // lines of 20. The icon is then 16 wide, starts 20 left of the text and is centred on the
    // first line.
    const float lines = std::max(1.0f, std::round(drawn.height / std::max(1.0f, room / 1.25f)));
    const float line = drawn.height / lines, side = line * 0.8f;
    background({drawn.x - side * 1.25f, drawn.y + (line - side) / 2, side, side}, icon,
               Color::white());
}

void ScreenView::buttonFace(const Rect& rect, const Texture* face) {
    if (face) {
        background(rect, face, Color::white());
    } else {
        canvas_.fillRect(rect, kButtonFace);
        canvas_.outline(rect, 2, kButtonEdge);
    }
}

void ScreenView::symbolOrName(const Rect& r, Symbol symbol, std::string_view name, Color color) {
    // The symbol fills a centred square of half the shorter side. In a rect of 100x100 it runs
    // from 25 to 75, and the pause bars are 17.5 wide.
    const float side = 0.5f * std::min(r.width, r.height);
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, h = side / 2;
    if (symbol == Symbol::Pause) {
        canvas_.fillRect({cx - h, cy - h, side * 0.35f, side}, color);
        canvas_.fillRect({cx + h - side * 0.35f, cy - h, side * 0.35f, side}, color);
    } else if (symbol == Symbol::Play) {
        canvas_.triangle({cx - h, cy - h, 0}, {cx + h, cy, 0}, {cx - h, cy + h, 0}, color);
    } else if (symbol == Symbol::Left || symbol == Symbol::Right) {
        const bool right = symbol == Symbol::Right;
        const float dir = right ? 1.0f : -1.0f;
        // The shaft lies on the tail's half and the head starts at the centre, so turning the
        // arrow moves the shaft to the other side.
        canvas_.fillRect({cx - (right ? h : 0.0f), cy - side * 0.12f, h, side * 0.24f}, color);
        canvas_.triangle({cx, cy - h, 0}, {cx + dir * h, cy, 0}, {cx, cy + h, 0}, color);
    } else if (symbol == Symbol::Close) {
        // Each stroke of the cross is a thin four-cornered band along a diagonal, made of two
        // triangles; t is how far its ends cut in from the square's corners.
        const float t = side * 0.12f;
        canvas_.triangle({cx - h, cy - h + t, 0}, {cx - h + t, cy - h, 0}, {cx + h, cy + h - t, 0},
                         color);
        canvas_.triangle({cx - h + t, cy - h, 0}, {cx + h, cy + h - t, 0}, {cx + h - t, cy + h, 0},
                         color);
        canvas_.triangle({cx + h, cy - h + t, 0}, {cx + h - t, cy - h, 0}, {cx - h, cy + h - t, 0},
                         color);
        canvas_.triangle({cx + h - t, cy - h, 0}, {cx - h, cy + h - t, 0}, {cx - h + t, cy + h, 0},
                         color);
    } else {
        canvas_.text(inset(r), name, color, static_cast<int>(r.height * 0.4f), {},
                     TextAlign::Center);
    }
}

// Works in two passes, because a row's smallest size is known only after each label has been
// fitted by itself. An element without a label keeps size 0, which is not used when painting.
void ScreenView::sizeLabels(float w, float h, float scale) {
    for (Element& item : elements_) {
        const auto* button = dynamic_cast<const UiButton*>(item.element);
        if (!button || button->label.empty()) continue;
        const Rect r = button->pixels(w, h);
        // The starting size is capped twice: at a scale of 1, a button 60 high starts from 27
        // (0.45 of it), and one 100 high from 32 instead of 45.
        item.labelSize = canvas_.fittedSize(
            inset(r), button->label,
            std::min(static_cast<int>(r.height * 0.45f), scaled(kLargestLabel, scale)), {});
    }
    auto rowOf = [](const Element& item) -> const UiButton* {
        const auto* button = dynamic_cast<const UiButton*>(item.element);
        return button && !button->label.empty() ? button : nullptr;
    };
    for (Element& item : elements_) {
        const UiButton* button = rowOf(item);
        if (!button) continue;
        const Canvas* canvas = button->object().findInParents<Canvas>();
        for (const Element& other : elements_) {
            const UiButton* beside = rowOf(other);
            // Tops and heights must match exactly, and buttons without a canvas count as sharing
            // one. Lowering sizes in place is harmless, as the row's minimum stays the same: 20,
            // 14 and 18 all end at 14.
            if (beside && beside != button && beside->y == button->y &&
                beside->height == button->height &&
                beside->object().findInParents<Canvas>() == canvas)
                item.labelSize = std::min(item.labelSize, other.labelSize);
        }
    }
}

void ScreenView::draw(Engine& engine) {
    const float w = engine.screenWidth(), h = engine.screenHeight();
    const float scale = engine.gui().scale();

    auto& elements = elements_;
    elements.clear();
    for (const auto& o : engine.objects()) {
        if (!o->active()) continue;
        const Canvas* canvas = o->findInParents<Canvas>();
        // A disabled canvas hides its elements; an element with no canvas is still shown, at order
        // 0.
        if (canvas && !canvas->enabled()) continue;
        for (const auto& c : o->components())
            if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->enabled())
                elements.push_back({canvas ? canvas->order : 0, e});
    }
    // The sort has to be stable: elements of equal order keep the object order they were gathered
    // in.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element& a, const Element& b) { return a.order < b.order; });

    sizeLabels(w, h, scale);

    auto& veils = veils_;
    veils.clear();
    // Looks only at gathered elements, so a disabled or inactive neighbour does not stop an image
    // from being a veil.
    auto alone = [&](const Element& item) {
        const Canvas* canvas = item.element->object().findInParents<Canvas>();
        return std::none_of(elements.begin(), elements.end(), [&](const Element& other) {
            return other.element != item.element &&
                   other.element->object().findInParents<Canvas>() == canvas;
        });
    };
    for (const Element& item : elements) {
        const Rect r = item.element->pixels(w, h);
        if (auto* image = dynamic_cast<const UiImage*>(item.element)) {
            if (isVeil(*image) && alone(item))
                veils.push_back(image);
            else
                background(keepingAspect(r, images_.aspect(image->texture.get())),
                           image->texture.get(), image->color);
        } else if (auto* text = dynamic_cast<const UiText*>(item.element)) {
            textWithIcon(text->icon.get(), r, text->text, text->color,
                         scaled(text->fontSize, scale), fontFile(text->font), TextAlign::Center);
        } else if (auto* bar = dynamic_cast<const UiBar*>(item.element)) {
            canvas_.fillRect(r, bar->color);
            // Clamped so that a value of 1.3 fills the bar exactly and a negative one leaves it
            // empty.
            canvas_.fillRect({r.x, r.y, r.width * std::clamp(bar->value, 0.0f, 1.0f), r.height},
                             bar->fillColor);
        } else if (auto* button = dynamic_cast<const UiButton*>(item.element)) {
            const Texture* face = button->texture.get();
            buttonFace(r, face);
            // The label comes first, then the picture; a symbol or name is drawn only when there
            // is neither.
            if (!button->label.empty())
                canvas_.text(inset(r), button->label, Color::white(), item.labelSize, {},
                             TextAlign::Center);
            else if (!images_.get(face))
                symbolOrName(r, button->symbol, face ? face->name : button->object().name(),
                             Color::white());
        }
    }

    for (const GuiDrawItem& item : engine.gui().drawList()) {
        const Style* style = item.style;
        const Texture* face = style ? style->background.get() : nullptr;
        const Color ink = style ? style->textColor : Color::white();
        const std::string font = style ? fontFile(style->font) : std::string();
        switch (item.kind) {
            case GuiDrawItem::Kind::Label:
                if (face) background(item.rect, face, Color::white());
                textWithIcon(style ? style->icon.get() : nullptr, item.rect, item.text, ink,
                             scaled(textSize(style), scale), font, TextAlign::TopLeft);
                break;
            case GuiDrawItem::Kind::Button:
                buttonFace(item.rect, face);
                // As for button elements, except that without a style there is no symbol or name
                // to fall back on and the face stays bare.
                if (!item.text.empty())
                    canvas_.text(inset(item.rect), item.text, ink, scaled(textSize(style), scale),
                                 font, TextAlign::Center);
                else if (!images_.get(face) && style)
                    symbolOrName(item.rect, style->symbol, style->name, ink);
                break;
            case GuiDrawItem::Kind::Texture:
                // Fills the rect as given, without the aspect fitting that image elements get.
                background(item.rect, item.texture.get(), Color::white());
                break;
        }
    }

    // Veils keep their sorted order among themselves and use their whole rect, since fitting an
    // aspect could uncover part of the screen.
    for (const UiImage* veil : veils)
        background(veil->pixels(w, h), veil->texture.get(), veil->color);
}

}  // namespace engine::gl
