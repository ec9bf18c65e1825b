#pragma once

#include "ads/mediation/AdapterContract.h"
#include "ads/mediation/ChildrenRules.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ads {

namespace detail {
template <class A>
A* adapterHere(const engine::Object& object, Network network) {
    for (const auto& c : object.components())
        if (auto* a = dynamic_cast<A*>(c.get()); a && a->network() == network) return a;
    return nullptr;
}

template <class A>
A* adapterBelow(const engine::Object& object, Network network) {
    if (A* a = adapterHere<A>(object, network)) return a;
    for (const engine::Object* child : object.children())
        if (A* a = adapterBelow<A>(*child, network)) return a;
    return nullptr;
}
}  // namespace detail

// The adapter of `network` implementing interface A: on the object itself, or in its children
// (depth-first, starting with the object). Null when the network has none there, and for a
// network not allowed for the audience (ads/mediation/ChildrenRules.h), as if it had none.
template <class A>
A* adapterOn(const engine::Object& object, Network network) {
    if (!networkAllowed(object.engine(), network)) return nullptr;
    return detail::adapterHere<A>(object, network);
}

template <class A>
A* adapterInChildren(const engine::Object& object, Network network) {
    if (!networkAllowed(object.engine(), network)) return nullptr;
    return detail::adapterBelow<A>(object, network);
}

}  // namespace ads
