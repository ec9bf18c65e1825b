#pragma once

namespace engine {

// Registers every component type of the engine with engine::Registry::global(). Programs call it
// once at start (after the layers below), so scene files, buttons and scenarios find the types.
void registerEngineComponents();

}  // namespace engine
