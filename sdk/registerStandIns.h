#pragma once

namespace sdk {

// Tells the simulator what each stand-in's network reports (its error names). Programs call it
// once at start, before reading network profiles or making a simulator.
void registerStandIns();

}  // namespace sdk
