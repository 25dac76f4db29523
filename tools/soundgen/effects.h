// The game's sound effects, each synthesised from oscillators, noise,
// envelopes and filters.
#pragma once
#include <string>
#include <vector>

#include "synth.h"

struct SoundEffect {
  std::string file;  // file name inside the "Sfx" folder
  synth::Mono samples;
};

// All effects, in the order the game loads them.
std::vector<SoundEffect> MakeEffects();
