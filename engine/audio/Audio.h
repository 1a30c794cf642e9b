#pragma once

// The audio module: WAV and Ogg Vorbis clips, sources, the SDL2 mixer and its silent stand-in.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
