#include "engine/gui/InputRouter.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/gui/Ui.h"
#include "engine/media/Camera.h"

namespace engine {

void InputRouter::route() {
    Input& in = engine_.input_;
    in.backPressed_ = false;
    guiEvents_.clear();
    in.stick_.layout(engine_.width_, engine_.height_);
    look();
    events_.swap(in.events_);
    for (const Input::Event& e : events_) {
        switch (e.kind) {
            case Input::Event::Kind::PointerDown:
                press(e.x, e.y, e.pointer);
                break;
            case Input::Event::Kind::PointerMove:
                move(e.x, e.y, e.pointer);
                break;
            case Input::Event::Kind::PointerUp:
                release(e.x, e.y, e.pointer);
                break;
            case Input::Event::Kind::KeyDown:
                ++in.keysHeld_[static_cast<int>(e.key)];
                break;
            case Input::Event::Kind::KeyUp: {
                int& held = in.keysHeld_[static_cast<int>(e.key)];
                held = std::max(held - 1, 0);  // a release whose press came before a focus loss
                break;
            }
            case Input::Event::Kind::Back:
                // A modal dialog is over everything, an ad it was opened from too; then a
                // screen's own way back, a button marked so.
                if (modal_)
                    engine_.gui_->modalBack();
                else if (in.backInterceptor_ && in.backInterceptor_())
                    break;
                else if (UiButton* b = backButton())
                    clickButton(*b);
                else
                    in.backPressed_ = true;
                break;
        }
        look();  // a press or a release may have opened the gate or an ad
    }
    events_.clear();
}

void InputRouter::look() {
    Input& in = engine_.input_;
    const Component* modal = engine_.gui_->modal();
    const bool covered = in.covered();
    if ((modal && modal != modal_) || (covered && !covered_)) cancelGamePointers();
    modal_ = modal;
    covered_ = covered;
    // The stick is there only while it can steer: a player to move, the game running, nothing
    // over it that takes every press. The keys steer only then too.
    TouchStick& stick = in.stick_;
    stick.live_ = !engine_.controllers_.items().empty() && engine_.clock_.timeScale() > 0 &&
                  !modal && !covered;
    if (!stick.live_ && stick.held())
        drop(std::find_if(pointers_.begin(), pointers_.end(),
                          [](const Pointer& p) { return p.owner == Layer::Stick; }));
}

void InputRouter::cancelGamePointers() {
    std::erase_if(pointers_,
                  [](const Pointer& p) { return p.owner != Layer::Ad && p.owner != Layer::Modal; });
    engine_.input_.stick_.letGo();
}

void InputRouter::drop(std::vector<Pointer>::iterator pointer) {
    if (pointer == pointers_.end()) return;
    if (pointer->owner == Layer::Stick) engine_.input_.stick_.letGo();
    pointers_.erase(pointer);
}

void InputRouter::dropPointers() {
    pointers_.clear();
    engine_.input_.stick_.letGo();
}

void InputRouter::releaseKeys() {
    engine_.input_.keysHeld_ = {};
}

void InputRouter::press(float x, float y, long id) {
    Input& in = engine_.input_;
    TouchStick& stick = in.stick_;
    if (id != Input::kMouse) stick.touched_ = true;
    // A second press of the same pointer: its release never came.
    drop(std::find_if(pointers_.begin(), pointers_.end(),
                      [id](const Pointer& p) { return p.id == id; }));
    Pointer p{id, Layer::World, x, y, {}};
    if (covered_ && !modal_) {
        // A modal dialog opened from the ad (the gate before its page) shows over it.
        if (in.interceptor_) in.interceptor_(x, y);
        p.owner = Layer::Ad;
    } else if (modal_) {
        p.owner = Layer::Modal;
    } else if (in.interceptor_ && in.interceptor_(x, y)) {
        p.owner = Layer::Ad;  // a banner
    } else if (engine_.gui_->buttonAt(x, y)) {
        p.owner = Layer::Gui;
    } else if (UiButton* b = canvasButtonAt(x, y)) {
        p.owner = Layer::Canvas;
        p.button = b->object().refTo(b);
    } else if (stick.live_ && id != Input::kMouse && !stick.held() && stick.onBase(x, y)) {
        p.owner = Layer::Stick;
        stick.take(id, x, y);
    }
    if (p.owner == Layer::Modal || p.owner == Layer::Gui) {
        guiEvents_.push_back({PointerEvent::Kind::Down, x, y, id});
        guiPointer_ = id;
    }
    pointers_.push_back(std::move(p));
}

void InputRouter::move(float x, float y, long id) {
    Input& in = engine_.input_;
    if (in.stick_.finger_ == id) in.stick_.move(x, y);
}

void InputRouter::release(float x, float y, long id) {
    auto held = std::find_if(pointers_.begin(), pointers_.end(),
                             [id](const Pointer& p) { return p.id == id; });
    // Its press came before this engine saw input, or was cancelled.
    if (held == pointers_.end()) return;
    const Pointer p = std::move(*held);
    drop(held);
    switch (p.owner) {
        case Layer::Ad:
            break;  // the ad took the press when it began
        case Layer::Modal:
        case Layer::Gui:
            // The GUI's buttons follow one press, the latest.
            if (p.id == guiPointer_) guiEvents_.push_back({PointerEvent::Kind::Up, x, y, id});
            break;
        case Layer::Canvas: {
            UiButton* b = p.button.get();
            if (!b || !b->isLive() || !b->pixels(engine_.width_, engine_.height_).contains(x, y))
                break;  // let go off the button, or the button has gone
            clickButton(*b);
            break;
        }
        case Layer::Stick:
            break;  // let go above
        case Layer::World:
            tapWorld(p.downX, p.downY);
            break;
    }
}

void InputRouter::clickButton(UiButton& b) {
    ++engine_.clicks_;
    if (auto error = b.click()) engine_.log_.line(*error);
}

UiButton* InputRouter::backButton() const {
    UiButton* best = nullptr;
    int bestOrder = 0;
    for (UiButton* b : engine_.buttons_.items()) {
        if (!b->back) continue;
        const Canvas* canvas = b->object().findInParents<Canvas>();
        const int order = canvas ? canvas->order : 0;
        if (!best || order >= bestOrder) best = b, bestOrder = order;
    }
    return best;
}

UiButton* InputRouter::canvasButtonAt(float x, float y) const {
    UiButton* best = nullptr;
    int bestOrder = 0;
    for (UiButton* b : engine_.buttons_.items()) {
        if (!b->pixels(engine_.width_, engine_.height_).contains(x, y)) continue;
        const Canvas* canvas = b->object().findInParents<Canvas>();
        const int order = canvas ? canvas->order : 0;
        if (!best || order >= bestOrder) best = b, bestOrder = order;
    }
    return best;
}

void InputRouter::tapWorld(float x, float y) {
    Camera* cam = Camera::current(engine_);
    if (!cam) return;
    Vec3 origin, dir;
    cam->screenRay(x, y, engine_.width_, engine_.height_, origin, dir);
    Collider* hit = nullptr;
    float nearest = 0;
    for (Collider* c : engine_.colliders_.items()) {
        const float t = c->raycast(origin, dir);
        if (t >= 0 && (!hit || t < nearest)) hit = c, nearest = t;
    }
    if (hit) engine_.taps_.push_back(hit->object().ref());
}

}  // namespace engine
