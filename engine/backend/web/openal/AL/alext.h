#pragma once

// The page's OpenAL (emscripten's, on Web Audio) comes without the extension header. The
// speaker needs its loopback names only to record to a file, which the page never does; its
// alcGetProcAddress finds no such functions, so the speaker says it cannot record.
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_MONO_SOFT 0x1500
#define ALC_SHORT_SOFT 0x1402
// Web Audio has no output limiter to ask for, and this OpenAL refuses a context given an
// attribute it does not know: the speaker's request for one is sent as a hint it takes and
// ignores (ALC_MONO_SOURCES).
#define ALC_OUTPUT_LIMITER_SOFT ALC_MONO_SOURCES

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* deviceName);
