// The handles of sounds and of the channels that play them, shared by the
// audio operations (audio.h) and the mixer beneath them (mixer.h).
#pragma once
#include <memory>

namespace platform {

class Sound;
using SoundRef = std::shared_ptr<Sound>;
class Channel;
using ChannelRef = std::shared_ptr<Channel>;

}  // namespace platform
