#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gui/Ui.h"

namespace game {

// Small writes through references typed into the scene. A reference that reads null (nothing
// typed in, or its target gone) is skipped.

inline void switchObject(const engine::ObjectRef& ref, bool on) {
    if (engine::Object* o = ref.get()) o->setSwitchedOn(on);
}

// Switches on the `chosen`-th of `refs`, counting from 1, and every other one off (0: all off).
inline void switchOnly(std::initializer_list<const engine::ObjectRef*> refs, int chosen) {
    int number = 0;
    for (const engine::ObjectRef* ref : refs) switchObject(*ref, ++number == chosen);
}

template <class C>
void enableComponent(const engine::Ref<C>& ref, bool on) {
    if (C* c = ref.get()) c->setEnabled(on);
}

inline void setText(const engine::Ref<engine::UiText>& ref, std::string_view text) {
    if (engine::UiText* t = ref.get()) t->text = text;
}

}  // namespace game
