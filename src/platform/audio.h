// Sounds and channels, mixed by the platform's own mixer on the audio
// device's callback thread at 44,100 Hz, 16-bit stereo. Without an audio
// device sounds still load and every channel operation does nothing.
#pragma once
#include <string>

#include "platform/sound_refs.h"

namespace platform {

// Opens the audio device (falling back to SDL's dummy driver); done on
// first use. Returns whether a device is open.
bool InitAudio();
bool AudioAvailable();
// Closes the device; every channel then counts as ended. Done by
// EndProgram(); a later CueSound() opens the device again.
void CloseAudio();

// Loads a WAV or Ogg Vorbis file (chosen by its contents) as a sound,
// decoded into memory and converted to 44,100 Hz stereo. Null when it is
// missing, a folder, truncated, holds no samples or is neither format. The
// path is matched without regard to letter case.
SoundRef LoadSound(const std::string& path, bool loop = false);
// The same for a sound that is decoded as it plays: an Ogg Vorbis file is
// checked whole now, then each channel that plays it reads and decodes it
// a little ahead of the mixer, so that starting it costs milliseconds and
// its memory stays that of a small buffer. The samples are those LoadSound
// gives. A WAV file is loaded as LoadSound does.
SoundRef StreamSound(const std::string& path, bool loop = false);

// Starts the sound on a new channel, paused. Never null: without a device
// the channel is inert.
ChannelRef CueSound(const SoundRef& sound);
// Starts the sound on a new channel and plays it at once.
ChannelRef PlaySound(const SoundRef& sound);

void SetChannelVolume(const ChannelRef& channel, float volume);  // 0 to 1
// -1 left .. 1 right. Balance law: the centre plays both sides at full
// volume, and panning lowers the far side linearly (pan 0.5: left at half,
// right at full; pan 1: left silent).
void SetChannelPan(const ChannelRef& channel, float pan);
void PauseChannel(const ChannelRef& channel);
void ResumeChannel(const ChannelRef& channel);  // also unpauses a cued channel
void StopChannel(const ChannelRef& channel);
// True until the sound ends or the channel is stopped; a paused channel
// still plays. False without a device.
bool ChannelPlaying(const ChannelRef& channel);

}  // namespace platform
