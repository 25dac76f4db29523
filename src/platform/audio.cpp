// The audio device and the sound and channel operations. The device's
// callback runs the mixer on SDL's audio thread while holding the device
// lock; every channel change from the main thread takes that same lock.
#include "platform/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/files.h"
#include "platform/mixer.h"

namespace platform {

namespace {

// Sound files bigger than this are refused rather than read into memory.
constexpr off_t kMaxSoundFileBytes = off_t(256) << 20;

SDL_AudioDeviceID device = 0;
bool tried = false;
// Never destroyed: a program that exits without closing the device must not
// pull the mixer from under a running callback.
internal::Mixer& deviceMixer = *new internal::Mixer;

class DeviceLock {
 public:
  DeviceLock() : id_(device) { if (id_) SDL_LockAudioDevice(id_); }
  ~DeviceLock() { if (id_) SDL_UnlockAudioDevice(id_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID id_;
};

void MixCallback(void*, Uint8* stream, int len) {
  deviceMixer.Mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = MixCallback;
  // No allowed changes: SDL converts to whatever the hardware wants.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

float Clamp(float value, float low, float high) {
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, low, high);
}

// Reads a whole regular file; false for a folder, a missing or unreadable
// file, or one too big to be a sound. Opened without blocking, so a pipe or
// device of that name cannot stall the game.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxSoundFileBytes;
  if (ok) {
    bytes.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += size_t(n);
    }
    bytes.resize(done);
  }
  ::close(fd);
  return ok;
}

ChannelRef InertChannel() {
  auto channel = std::make_shared<Channel>();
  channel->inert = true;
  channel->done = true;
  return channel;
}

}  // namespace

bool InitAudio() {
  if (tried) return device != 0;
  tried = true;
  if (!OpenDevice()) {
    // No usable output: the dummy driver still runs the mixer in time.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    OpenDevice();
  }
  if (device) SDL_PauseAudioDevice(device, 0);
  return device != 0;
}

bool AudioAvailable() { return device != 0; }

void CloseAudio() {
  if (device) {
    SDL_CloseAudioDevice(device);  // waits for a running callback
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  deviceMixer.Clear();
  tried = false;
}

SoundRef LoadSound(const std::string& path, bool loop) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(ResolveCase(path), bytes)) return nullptr;
  SoundRef sound;
  try {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
      sound = internal::DecodeWav(bytes);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
      sound = internal::DecodeOgg(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;  // a file that decodes to more than memory holds
  }
  if (sound) sound->loop = loop;
  return sound;
}

SoundRef StreamSound(const std::string& path, bool loop) {
  const std::string file = ResolveCase(path);
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return nullptr;
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return LoadSound(path, loop);
  std::shared_ptr<internal::StreamSource> source;
  try {
    source = internal::OggStreamFrom(file, bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!source) return nullptr;
  auto sound = std::make_shared<Sound>();
  sound->stream = std::move(source);
  sound->loop = loop;
  return sound;
}

ChannelRef CueSound(const SoundRef& sound) {
  if (!sound || !InitAudio()) return InertChannel();
  // A streamed sound opens and starts decoding its file here, before the
  // lock, so the mixing thread is not held up by it.
  ChannelRef channel = internal::Mixer::MakeChannel(sound);
  DeviceLock lock;
  deviceMixer.Add(channel);
  return channel;
}

ChannelRef PlaySound(const SoundRef& sound) {
  ChannelRef channel = CueSound(sound);
  ResumeChannel(channel);
  return channel;
}

void SetChannelVolume(const ChannelRef& channel, float volume) {
  if (!channel) return;
  DeviceLock lock;
  channel->volume = Clamp(volume, 0.0f, 1.0f);
}

void SetChannelPan(const ChannelRef& channel, float pan) {
  if (!channel) return;
  DeviceLock lock;
  channel->pan = Clamp(pan, -1.0f, 1.0f);
}

void PauseChannel(const ChannelRef& channel) {
  if (!channel) return;
  DeviceLock lock;
  channel->paused = true;
}

void ResumeChannel(const ChannelRef& channel) {
  if (!channel) return;
  DeviceLock lock;
  channel->paused = false;
}

void StopChannel(const ChannelRef& channel) {
  if (!channel) return;
  DeviceLock lock;
  channel->done = true;
  deviceMixer.Prune();
}

bool ChannelPlaying(const ChannelRef& channel) {
  if (!channel || channel->inert) return false;
  DeviceLock lock;
  return !channel->done;
}

}  // namespace platform
