#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;
class Gui;

// The hooks the frame visits through lists of the components that have them.
enum Hook : std::uint8_t {
    FrameHook = 1,
    LateFrameHook = 2,
    GuiHook = 4,
    FocusHook = 8,
    AllHooks = FrameHook | LateFrameHook | GuiHook | FocusHook
};

// The listed hooks a component type overrides, known at compile time: a hook the type does not
// declare is the base's own member, whose pointer names Component.
template <class T>
constexpr std::uint8_t hooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    std::uint8_t h = 0;
    if (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) h |= FrameHook;
    if (!std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>) h |= LateFrameHook;
    if (!std::is_same_v<decltype(&T::onGui), void (Component::*)(Gui&)>) h |= GuiHook;
    if (!std::is_same_v<decltype(&T::onFocus), void (Component::*)(bool)>) h |= FocusHook;
    return h;
}

}  // namespace engine
