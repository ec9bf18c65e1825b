#pragma once

// The names by which scene files and buttons reach a registered component type.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene_io/Registry.h"

namespace adkit {

struct RegisteredNames {
    std::vector<std::string> fields, operations;
};

// In registration order; none when `type` is not registered.
inline std::optional<RegisteredNames> registeredNames(const char* type) {
    const engine::TypeInfo* t = engine::Registry::global().find(type);
    if (!t) return std::nullopt;
    RegisteredNames names;
    for (const auto& f : t->fields) names.fields.push_back(f.name);
    for (const auto& o : t->operations) names.operations.push_back(o.name);
    return names;
}

}  // namespace adkit
