#pragma once

namespace game {

// Registers every component type of the game with engine::Registry::global(). Programs call it
// once at start (after the layers below), so scene files, buttons and scenarios find the types.
void registerGameComponents();

}  // namespace game
