#pragma once

namespace ads {

// Registers every component type of the ad kit with engine::Registry::global(). Programs call it
// once at start (after the layers below), so scene files, buttons and scenarios find the types.
void registerAdComponents();

}  // namespace ads
