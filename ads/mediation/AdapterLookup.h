#pragma once

#include "ads/mediation/AdapterContract.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ads {

// The adapter of `network` implementing interface A: on the object itself, or in its children
// (depth-first, starting with the object). Null when the network has none there.
template <class A>
A* adapterOn(const engine::Object& object, Network network) {
    for (const auto& c : object.components())
        if (auto* a = dynamic_cast<A*>(c.get()); a && a->network() == network) return a;
    return nullptr;
}

template <class A>
A* adapterInChildren(const engine::Object& object, Network network) {
    if (A* a = adapterOn<A>(object, network)) return a;
    for (const engine::Object* child : object.children())
        if (A* a = adapterInChildren<A>(*child, network)) return a;
    return nullptr;
}

}  // namespace ads
