#pragma once

// The page's OpenAL (emscripten's, on Web Audio) comes without the extension header. The
// speaker needs its loopback names only to record to a file, which the page never does; its
// alcGetProcAddress finds no such functions, so the speaker says it cannot record.
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_MONO_SOFT 0x1500
#define ALC_SHORT_SOFT 0x1402

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar* deviceName);
