#pragma once

#include <string>

#include "app/Options.h"

// What the command line prints without playing.

// xmaspark store list|get [KEY]: the stored settings of the data folder, read only. 1 when the
// store cannot be read or the key is not there.
int printStore(const Options& o, const std::string& command, const std::string& key);

// xmaspark components: every registered component type with its fields and operations, for
// people writing scenes.
int printComponents();
