#pragma once

// The audio module: WAV clips, audio sources and the SDL2 mixer with its silent stand-in.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
