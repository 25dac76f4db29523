// The mixer, driven directly on buffers, sound loading from WAV and Ogg
// Vorbis files written here, and the audio device's own thread.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include <SDL.h>

#include "platform/audio.h"
#include "platform/mixer.h"
#include "support/ogg_tone.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// ---- Sounds made in memory -------------------------------------------------

// A stereo sound whose left sample at frame i is left(i), right right(i).
template <class L, class R>
SoundRef MakeSound(size_t frames, L left, R right, bool loop = false) {
  // Samples are interleaved, left then right, so frame i sits at indexes 2i and 2i + 1. Values are
  // narrowed to 16 bits, which keeps a ramp exact only up to 32,768 frames.
  auto s = std::make_shared<Sound>();
  s->loop = loop;
  for (size_t i = 0; i < frames; ++i) {
    s->samples.push_back(int16_t(left(i)));
    s->samples.push_back(int16_t(right(i)));
  }
  return s;
}

SoundRef Constant(size_t frames, int value, bool loop = false) {
  return MakeSound(frames, [=](size_t) { return value; }, [=](size_t) { return value; }, loop);
}

// Left counts frames, right is minus that: shows where a channel is.
SoundRef Ramp(size_t frames, bool loop = false) {
  return MakeSound(frames, [](size_t i) { return int(i); }, [](size_t i) { return -int(i); },
                   loop);
}

std::vector<int16_t> Mix(internal::Mixer& mixer, int frames) {
  // The buffer starts out full of a non-zero value, so a mixer that left frames untouched instead
  // of writing silence would fail the Silent checks.
  std::vector<int16_t> out(size_t(frames) * 2, 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

bool Silent(const std::vector<int16_t>& out, size_t fromFrame = 0) {
  // The start is given in frames and doubled to reach the left sample of that frame; both sides
  // are then checked to the end of the buffer.
  for (size_t i = fromFrame * 2; i < out.size(); ++i)
    if (out[i] != 0) return false;
  return true;
}

// ---- The mixer ---------------------------------------------------------------

TEST(MixerTest, VolumeAndPanScaleEachSide) {
  // Pan only lowers the side it moves away from: at 0.5 the right stays at 10000 and the left
  // falls to 10000 * (1 - 0.5) = 5000. Volume then scales both, so 0.5 with pan -0.5 gives 5000
  // and 2500. Values out of range are clamped, so volume 2 acts as 1 and pan 3 as 1, while NaN
  // must give silence.
  const struct { float volume, pan; int left, right; } cases[] = {
      {1.0f, 0.0f, 10000, 10000}, {0.5f, 0.0f, 5000, 5000},   {0.0f, 0.0f, 0, 0},
      {1.0f, -1.0f, 10000, 0},    {1.0f, 1.0f, 0, 10000},     {1.0f, 0.5f, 5000, 10000},
      {1.0f, -0.25f, 10000, 7500}, {0.5f, -0.5f, 5000, 2500}, {2.0f, 0.0f, 10000, 10000},
      {1.0f, 3.0f, 0, 10000},     {-1.0f, 0.0f, 0, 0},        {NAN, NAN, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    internal::Mixer mixer;
    ChannelRef ch = mixer.Cue(Constant(100, 10000));
    // Volume and pan are set while the channel is still paused, so they hold from the very first
    // frame. The checks look at frame 0 and at frame 9, the last of the buffer, to show that the
    // level stays constant.
    SetChannelVolume(ch, c.volume);
    SetChannelPan(ch, c.pan);
    ResumeChannel(ch);
    const auto out = Mix(mixer, 10);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], c.right);
    EXPECT_EQ(out[18], c.left);
    EXPECT_EQ(out[19], c.right);
  }
}

TEST(MixerTest, CuedChannelWaitsPausedAndPauseKeepsItsPlace) {
  internal::Mixer mixer;
  ChannelRef ch = mixer.Cue(Ramp(1000));
  // Time spent paused must not use up any of the sound. The ramp shows this after the resume, as
  // its left sample is the number of the frame being played.
  EXPECT_TRUE(Silent(Mix(mixer, 50))) << "a cued channel starts paused";
  EXPECT_TRUE(ChannelPlaying(ch)) << "a paused channel still plays";

  ResumeChannel(ch);
  auto out = Mix(mixer, 100);
  EXPECT_EQ(out[0], 0) << "it starts at the beginning";
  EXPECT_EQ(out[99 * 2], 99);
  EXPECT_EQ(out[99 * 2 + 1], -99);

  PauseChannel(ch);
  EXPECT_TRUE(Silent(Mix(mixer, 100)));
  EXPECT_TRUE(ChannelPlaying(ch));

  ResumeChannel(ch);
  out = Mix(mixer, 10);
  EXPECT_EQ(out[0], 100) << "resumed where it was paused";
}

TEST(MixerTest, NonLoopingSoundEndsAndLoopingSoundWraps) {
  {
    // The first buffer takes frames 0 to 99 and the second begins at 100, so the last frame, 149,
    // lands at output frame 49 and silence has to follow from frame 50.
    internal::Mixer mixer;
    ChannelRef ch = mixer.Cue(Ramp(150));
    ResumeChannel(ch);
    Mix(mixer, 100);
    EXPECT_TRUE(ChannelPlaying(ch));
    const auto out = Mix(mixer, 100);
    EXPECT_EQ(out[49 * 2], 149) << "the last frame";
    EXPECT_TRUE(Silent(out, 50)) << "silence after the end";
    EXPECT_FALSE(ChannelPlaying(ch));
  }
  {
    // Sound and buffer are both 100 frames long. The end must be noticed in the mix that uses the
    // last frame, without needing another buffer to find nothing left.
    internal::Mixer mixer;
    ChannelRef ch = mixer.Cue(Ramp(100));
    ResumeChannel(ch);
    Mix(mixer, 100);
    EXPECT_FALSE(ChannelPlaying(ch)) << "ended on the last frame of a buffer";
  }
  {
    internal::Mixer mixer;
    // 200 frames of a 60-frame loop cross the seam at 60, 120 and 180. A frame lost or doubled
    // there would shift all the later values away from i % 60.
    ChannelRef ch = mixer.Cue(Ramp(60, true));
    ResumeChannel(ch);
    const auto out = Mix(mixer, 200);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(out[i * 2], i % 60) << "frame " << i;
    EXPECT_TRUE(ChannelPlaying(ch));
  }
}

TEST(MixerTest, StoppedChannelFallsSilentForGood) {
  internal::Mixer mixer;
  // The sound loops, so it cannot have run out by itself: the silence after StopChannel comes from
  // the stop alone.
  ChannelRef ch = mixer.Cue(Constant(1000, 500, true));
  ResumeChannel(ch);
  EXPECT_FALSE(Silent(Mix(mixer, 10)));
  StopChannel(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  ResumeChannel(ch);
  EXPECT_TRUE(Silent(Mix(mixer, 10))) << "a stopped channel does not start again";
  EXPECT_FALSE(ChannelPlaying(ch));
  mixer.Cue(Constant(10, 1));  // a new cue drops the finished channel
  EXPECT_EQ(mixer.ChannelCount(), 1u);
}

TEST(MixerTest, ChannelsAddUpAndClipAtTheSampleRange) {
  internal::Mixer mixer;
  // The three sum to 61000, past the largest 16-bit sample, and must be held at 32767 rather than
  // wrap round to a negative value. The mixer below does the same at the negative end.
  for (int value : {30000, 30000, 1000}) ResumeChannel(mixer.Cue(Constant(10, value)));
  EXPECT_EQ(Mix(mixer, 5)[0], 32767);
  internal::Mixer low;
  for (int value : {-30000, -30000}) ResumeChannel(low.Cue(Constant(10, value)));
  EXPECT_EQ(Mix(low, 5)[1], -32768);
  internal::Mixer sum;
  // Well inside the range the sum is exact: 1000 - 300 + 20 = 720.
  for (int value : {1000, -300, 20}) ResumeChannel(sum.Cue(Constant(10, value)));
  EXPECT_EQ(Mix(sum, 5)[0], 720);
}

TEST(MixerTest, OperationsOnNoSoundOrNoChannelDoNothing) {
  // Cueing no sound still hands back a channel, one that has already ended, so callers can use the
  // result without checking it. An empty reference is accepted by all the channel operations as
  // well.
  ChannelRef ch = CueSound(nullptr);
  ASSERT_NE(ch, nullptr);
  EXPECT_FALSE(ChannelPlaying(ch));
  ResumeChannel(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
  const ChannelRef none;
  SetChannelVolume(none, 1.0f);
  SetChannelPan(none, 1.0f);
  PauseChannel(none);
  ResumeChannel(none);
  StopChannel(none);
  EXPECT_FALSE(ChannelPlaying(none));
}

TEST(MixerTest, ResamplingKeepsLengthAndInterpolates) {
  // 22,050 Hz mono: twice the frames, midpoints between neighbours.
  const std::vector<float> mono = {0, 1000, 2000, 3000};
  // At half the mixer's rate each output frame moves half a source frame, so odd outputs are the
  // mean of two neighbours, such as 500 between 0 and 1000. The last source frame has no neighbour
  // after it and is repeated, hence 3000 twice.
  const auto out = internal::ConvertToMixFormat(mono, 1, 22050);
  ASSERT_EQ(out.size(), 8u * 2);
  const int16_t expected[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3000};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out[i * 2], expected[i]) << i;
    EXPECT_EQ(out[i * 2 + 1], expected[i]) << i;
  }
  // 88,200 Hz stereo: every other frame.
  const std::vector<float> fast = {0, 0, 10, -10, 20, -20, 30, -30};
  // Four source frames become two, taken from source frames 0 and 2. Indexes 2 and 3 are therefore
  // the left and right of the second output frame, 20 and -20, which also shows that the sides are
  // not mixed up.
  const auto half = internal::ConvertToMixFormat(fast, 2, 88200);
  ASSERT_EQ(half.size(), 2u * 2);
  EXPECT_EQ(half[2], 20);
  EXPECT_EQ(half[3], -20);
  // 48,000 Hz: 48,000 frames become 44,100.
  EXPECT_EQ(internal::ConvertToMixFormat(std::vector<float>(48000), 1, 48000).size(),
            44100u * 2);
}

// Decoded sounds are bounded by 15 minutes at the mixer's rate, whatever the
// rate of the file.
TEST(MixerTest, TheLengthLimitCountsFramesAtTheMixersRate) {
  // 900,000 frames at 1,000 Hz and 360,000,000 at 400,000 Hz both last 900 seconds, exactly the
  // limit. At 400,000 Hz one mixed frame spans about nine source frames, so the case just over
  // goes ten past the limit to be more than one mixed frame too long. UINT64_MAX would overflow a
  // plain multiplication by the mixer's rate, and a rate of 0 must be refused rather than divided
  // by.
  const struct { uint64_t frames; long rate; bool fits; } cases[] = {
      {internal::kMaxSoundFrames, 44100, true},
      {internal::kMaxSoundFrames + 1, 44100, false},
      {900000, 1000, true},
      {900001, 1000, false},
      {360000000, 400000, true},
      {360000001 + 9, 400000, false},
      {UINT64_MAX, 400000, false},
      {1, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(internal::FitsMixLimit(c.frames, c.rate), c.fits) << c.frames << " at " << c.rate;
  // Going over the limit makes Push fail, and Finish then gives nothing at all, not the part that
  // would have fitted.
  internal::Resampler tooLong(1, 1000);
  EXPECT_FALSE(tooLong.Push(std::vector<float>(900001).data(), 900001));
  EXPECT_TRUE(tooLong.Finish().empty());
}

// ---- Files -------------------------------------------------------------------

class SoundFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/bv_sound_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir_ + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the path is handed back. Writing to a name already used replaces the old contents,
    // which the loops over cases rely on.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  std::string dir_;
};

// Bytes go out low first, the order WAV uses, whatever the byte order of the machine.
void Put16(std::vector<uint8_t>& b, unsigned v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A WAV file of the given sample bytes.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits,
                         const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  // The RIFF size counts everything after itself: "WAVE", the format chunk with its header, the
  // data header, the data and any pad byte. Two 16-bit mono samples are 4 bytes, giving 40 in a
  // file of 48.
  Put32(b, uint32_t(4 + 8 + 16 + 8 + data.size() + (data.size() & 1)));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, unsigned(format));
  Put16(b, unsigned(channels));
  Put32(b, uint32_t(rate));
  Put32(b, uint32_t(rate * channels * bits / 8));
  Put16(b, unsigned(channels * bits / 8));
  Put16(b, unsigned(bits));
  PutTag(b, "data");
  // The data chunk's size leaves out the pad byte, which is added below for an odd length because
  // chunks start on even offsets.
  Put32(b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() & 1) b.push_back(0);
  return b;
}

std::vector<uint8_t> Samples16(std::initializer_list<int> values) {
  std::vector<uint8_t> b;
  // Going through unsigned gives negative samples their two's complement bytes: -7 becomes 0xFFF9,
  // written as F9 FF.
  for (int v : values) Put16(b, unsigned(v) & 0xFFFF);
  return b;
}

TEST_F(SoundFileTest, WavFormatsConvertToStereo16Bit) {
  auto floats = [](std::initializer_list<float> values) {
    std::vector<uint8_t> b;
    for (float f : values) {
      uint32_t u;
      // memcpy takes the bit pattern of the float; a cast would convert its value instead.
      std::memcpy(&u, &f, 4);
      Put32(b, u);
    }
    return b;
  };
  const std::vector<uint8_t> float32 = floats({0.5f, -0.25f});
  std::vector<uint8_t> float64;
  // 1e300 is beyond what even a 32-bit float can hold, so it tests clipping on the way from double
  // as well. The low half of each value is written first.
  for (double d : {1e300, -0.5}) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    Put32(float64, uint32_t(u));
    Put32(float64, uint32_t(u >> 32));
  }
  // The expected values follow from each format's scale. 8-bit samples are unsigned around 128, so
  // 255 gives 127 * 256 and 0 gives -32768. 24-bit samples lose their low byte: 0x001000 is 4096,
  // giving 16, and 0xFF8000 is -32768, giving -128. Floats are multiplied by 32768, so 0.5 gives
  // 16384. Mono values appear twice, once for each side.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<int16_t> expected;  // left, right per frame
  } cases[] = {
      {"16-bit stereo", Wav(1, 2, 44100, 16, Samples16({100, -200, 32767, -32768})),
       {100, -200, 32767, -32768}},
      {"16-bit mono", Wav(1, 1, 44100, 16, Samples16({7, -7})), {7, 7, -7, -7}},
      {"8-bit mono", Wav(1, 1, 44100, 8, {128, 255, 0}), {0, 0, 127 * 256, 127 * 256,
                                                          -32768, -32768}},
      {"8-bit stereo", Wav(1, 2, 44100, 8, {129, 127}), {256, -256}},
      {"24-bit mono", Wav(1, 1, 44100, 24, {0x00, 0x10, 0x00, 0x00, 0x80, 0xFF}),
       {16, 16, -128, -128}},
      {"32-bit float stereo", Wav(3, 2, 44100, 32, float32), {16384, -8192}},
      // Beyond full scale is clipped and NaN is silence, never an undefined
      // conversion.
      {"32-bit float out of range", Wav(3, 2, 44100, 32, floats({2.0f, NAN, -1e30f, INFINITY})),
       {32767, 0, -32768, 32767}},
      {"64-bit float out of range", Wav(3, 2, 44100, 64, float64), {32767, -16384}},
      {"16-bit mono at 22,050 Hz", Wav(1, 1, 22050, 16, Samples16({0, 1000})),
       {0, 0, 500, 500, 1000, 1000, 1000, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundRef s = LoadSound(Write("fx.wav", c.file));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->samples, c.expected);
    EXPECT_FALSE(s->loop);
  }
}

TEST_F(SoundFileTest, WavChunksAfterTheFormatAreSkippedAndTheLoopFlagKept) {
  std::vector<uint8_t> file = Wav(1, 1, 44100, 16, Samples16({1, 2, 3}));
  // Put an odd-sized "LIST" chunk (with its pad byte) between "fmt " and "data".
  std::vector<uint8_t> extra;
  PutTag(extra, "LIST");
  // The size says 3 although 4 bytes follow. A reader that skips only 3 would look for the next
  // chunk one byte early and miss "data".
  Put32(extra, 3);
  extra.insert(extra.end(), {'a', 'b', 'c', 0});
  // Offset 36 is the end of the format chunk: 12 bytes of RIFF header, 8 of chunk header and 16 of
  // format. The RIFF size at offset 4 must then be written again, as the file has grown.
  file.insert(file.begin() + 36, extra.begin(), extra.end());
  const uint32_t riff = uint32_t(file.size() - 8);
  std::memcpy(file.data() + 4, &riff, 4);
  const SoundRef s = LoadSound(Write("Looped.WAV", file), true);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->samples, (std::vector<int16_t>{1, 1, 2, 2, 3, 3}));
  EXPECT_TRUE(s->loop);
}

TEST_F(SoundFileTest, PathIsMatchedWithoutRegardToLetterCase) {
  Write("Door Closing.wav", Wav(1, 1, 44100, 16, Samples16({5})));
  // Both the name and the extension differ in case from the file on disk, so an exact lookup would
  // fail on a file system that tells cases apart.
  EXPECT_NE(LoadSound(dir_ + "/door closing.WAV"), nullptr);
}

// ---- Ogg Vorbis fixtures -------------------------------------------------

// Encodes `frames` frames of a sine tone as Ogg Vorbis.
std::vector<uint8_t> EncodeOgg(int channels, int rate, int frames, float amplitude = 0.5f) {
  std::vector<uint8_t> ogg = bvtest::EncodeOggTone(channels, rate, frames, 0.4f, 1234, [=](long i) {
    return amplitude * std::sin(2.0f * 3.14159265f * 440.0f * float(i) / float(rate));
  });
  EXPECT_FALSE(ogg.empty());
  return ogg;
}

int Peak(const Sound& s) {
  int peak = 0;
  // Samples are widened to int first, since the magnitude of -32768 does not fit in 16 bits.
  for (int16_t v : s.samples) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

TEST_F(SoundFileTest, OggVorbisDecodesToItsFullLength) {
  // The expected length is in frames at the mixer's rate: 11,025 frames at 22,050 Hz last half a
  // second and so come out as 22,050.
  const struct { int channels, rate, frames, expectedFrames; } cases[] = {
      {2, 44100, 22050, 22050},
      {1, 44100, 10000, 10000},
      {1, 22050, 11025, 22050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
    const SoundRef s = LoadSound(Write("tune.ogg", EncodeOgg(c.channels, c.rate, c.frames)), true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Frames(), size_t(c.expectedFrames));
    EXPECT_TRUE(s->loop);
    // Half of full scale is 16384. Vorbis is lossy, so the peak is only required to come close.
    EXPECT_NEAR(Peak(*s), 16384, 2500) << "a half-scale tone";
    // Mono comes out the same on both sides.
    if (c.channels == 1) {
      for (size_t i = 0; i < s->Frames(); i += 97)
        ASSERT_EQ(s->samples[i * 2], s->samples[i * 2 + 1]);
    }
  }
}

// A streamed sound mixes to the very samples of the same file decoded
// whole, through its ends and loops, buffer by buffer, and ends in the same
// buffer; it holds no samples of its own.
TEST_F(SoundFileTest, StreamedOggMixesLikeTheSoundDecodedWhole) {
  const struct {
    int channels, rate, frames;
    bool loop;
  } cases[] = {
      {2, 44100, 3 * 4096 + 123, false}, {2, 44100, 10000, true}, {1, 44100, 5000, true},
      {1, 22050, 7000, false},           {2, 32000, 9000, true},  {2, 48000, 6000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate << " Hz, loop "
                                    << c.loop);
    const std::string path = Write("stream.ogg", EncodeOgg(c.channels, c.rate, c.frames));
    const SoundRef whole = LoadSound(path, c.loop);
    const SoundRef streamed = StreamSound(path, c.loop);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->samples.empty());
    EXPECT_EQ(streamed->loop, c.loop);
    internal::Mixer a, b;
    // Each version has a mixer of its own, so that the two outputs can be compared buffer by
    // buffer. Both channels are released before the first mix and so start on the same frame.
    const ChannelRef ca = a.Cue(whole), cb = b.Cue(streamed);
    ca->paused = cb->paused = false;
    // Odd buffer sizes, over two and a half lengths of the sound.
    const size_t length = whole->Frames();
    // Buffers run through 777, 778 and 779 frames, so the loop seam and the end fall at changing
    // places within them. The step uses n before it is raised, which keeps done equal to the
    // frames mixed so far.
    for (size_t done = 0, n = 0; done < length * 5 / 2; done += 777 + n % 3, ++n) {
      const int frames = int(777 + n % 3);
      ASSERT_EQ(Mix(a, frames), Mix(b, frames)) << "from frame " << done;
      ASSERT_EQ(ca->done, cb->done) << "from frame " << done;
      // The decoded samples waiting in the channel stay bounded however long the file is. The
      // limit is in frames, and each frame takes two samples.
      EXPECT_LE(cb->ahead.size(), internal::kStreamAheadFrames * 2);
    }
    EXPECT_EQ(cb->done, !c.loop);
  }
}

// A streamed file that has gone or changed by the time it plays ends its
// channel instead of playing on; the sound itself is checked as it loads.
TEST_F(SoundFileTest, StreamedFileThatGoesEndsItsChannel) {
  const std::vector<uint8_t> ogg = EncodeOgg(2, 44100, 20000);
  const std::string path = Write("going.ogg", ogg);
  const SoundRef gone = StreamSound(path, true);
  ASSERT_NE(gone, nullptr);
  // The sound was accepted while the file was there, so its loss can only show at the cue, which
  // hands back a channel that has already ended.
  fs::remove(path);
  internal::Mixer mixer;
  EXPECT_TRUE(mixer.Cue(gone)->done);

  Write("going.ogg", ogg);
  const SoundRef cut = StreamSound(path, true);
  ASSERT_NE(cut, nullptr);
  const ChannelRef ch = mixer.Cue(cut);
  ch->paused = false;
  // The file is cut to a third after the cue, with the channel already under way on the whole one.
  // The sound is set to loop, so a mixer that took the early end for the end of the tune would
  // start over again and again.
  Write("going.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + ogg.size() / 3));
  // 200 buffers of 1,024 frames are 204,800 frames, more than ten lengths of the sound, which
  // leaves ample room for the channel to end while bounding the wait if it does not.
  for (int i = 0; i < 200 && !ch->done; ++i) Mix(mixer, 1024);
  EXPECT_TRUE(ch->done) << "a file cut short is not looped over and over";
  EXPECT_TRUE(Silent(Mix(mixer, 256)));
}

// The offsets of the Ogg pages of a file.
std::vector<size_t> OggPages(const std::vector<uint8_t>& b) {
  std::vector<size_t> pages;
  // An Ogg page has a 27-byte header whose last byte counts the segments, then one length byte for
  // each segment, then the body. Adding up those lengths gives the body's size and so the start of
  // the next page. With 2 segments of 255 and 10 bytes, the page takes 27 + 2 + 265 = 294 bytes.
  for (size_t off = 0; off + 27 <= b.size();) {
    pages.push_back(off);
    size_t body = 0;
    for (size_t i = 0; i < b[off + 26]; ++i) body += b[off + 27 + i];
    off += 27 + b[off + 26] + body;
  }
  return pages;
}

// Overwrites bytes of one page and gives the page its checksum again.
std::vector<uint8_t> PatchPage(std::vector<uint8_t> b, size_t page, size_t at,
                               const std::vector<uint8_t>& bytes) {
  const size_t off = OggPages(b)[page];
  std::copy(bytes.begin(), bytes.end(), b.begin() + ptrdiff_t(off + at));
  ogg_page og;
  // The page is described in place, header with segment table and then body, so that libogg writes
  // the new checksum straight into b. Without it the decoder would drop the page as damaged, and
  // the tests would never reach the field they change.
  og.header = b.data() + off;
  og.header_len = 27 + b[off + 26];
  og.body = b.data() + off + og.header_len;
  og.body_len = 0;
  for (size_t i = 0; i < b[off + 26]; ++i) og.body_len += b[off + 27 + i];
  ogg_page_checksum_set(&og);
  return b;
}

std::vector<uint8_t> Le(uint64_t v, int bytes) {
  std::vector<uint8_t> b;
  // Low byte first, as in Ogg headers: 1000 in four bytes becomes E8 03 00 00.
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
  return b;
}

// The rate field of the stream's first header (40 bytes into the file) is
// trusted only from 1,000 to 400,000 Hz, as for WAV files.
TEST_F(SoundFileTest, OggRatesOutsideTheWavRangeAreRefused) {
  const std::vector<uint8_t> ogg = EncodeOgg(1, 44100, 4410);
  // A frame count of 0 marks a rate that must be refused. The others follow from the 4,410 frames
  // encoded: at 1,000 Hz they stretch to 4410 * 44.1 = 194,481, and at 400,000 Hz they shrink to
  // 486. The two largest rates do not fit a signed 32-bit number and would turn negative if read
  // as one.
  const struct { uint64_t rate; size_t frames; } cases[] = {
      {23, 0}, {999, 0}, {1000, 194481}, {400000, 486}, {400001, 0},
      {2000000000, 0}, {2147483648u, 0}, {4294967295u, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const SoundRef s = LoadSound(Write("rate.ogg", PatchPage(ogg, 0, 40, Le(c.rate, 4))));
    // StreamSound reads the file that the line above has just written, so it has to come after it.
    EXPECT_EQ(StreamSound(dir_ + "/rate.ogg") != nullptr, c.frames != 0) << "streamed";
    if (c.frames == 0) {
      EXPECT_EQ(s, nullptr);
    } else {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->Frames(), c.frames);
    }
  }
  // A stream whose last page says it runs for days is refused before it is
  // decoded.
  const std::vector<uint8_t> second = EncodeOgg(2, 44100, 3 * 44100);
  const size_t last = OggPages(second).size() - 1;
  // The last page must lie beyond the headers, so that changing it alters the stated length and
  // nothing the decoder needs to set itself up.
  ASSERT_GT(last, 2u) << "a stream of several pages";
  // Byte 6 of a page starts its 8-byte granule position, which on the last page gives the length
  // of the stream in frames. 2^40 frames at 44,100 Hz are about 288 days. The same stream
  // unpatched must load, which shows that the length alone caused the refusal.
  EXPECT_EQ(LoadSound(Write("long.ogg", PatchPage(second, last, 6, Le(uint64_t(1) << 40, 8)))), nullptr);
  EXPECT_EQ(StreamSound(dir_ + "/long.ogg"), nullptr) << "streamed";
  EXPECT_NE(LoadSound(Write("long.ogg", second)), nullptr);
  EXPECT_NE(StreamSound(dir_ + "/long.ogg"), nullptr) << "streamed";
}

TEST_F(SoundFileTest, BadFilesGiveNoSound) {
  const std::vector<uint8_t> wav = Wav(1, 2, 44100, 16, Samples16({1, 2, 3, 4, 5, 6, 7, 8}));
  const std::vector<uint8_t> ogg = EncodeOgg(2, 44100, 3 * 44100);
  // Both helpers take the bytes by value, so wav and ogg stay whole for the checks at the end that
  // the unchanged files do load.
  auto cut = [](std::vector<uint8_t> b, size_t size) {
    b.resize(size);
    return b;
  };
  auto patched = [](std::vector<uint8_t> b, size_t at, uint8_t value) {
    b[at] = value;
    return b;
  };
  // Cut where the last page starts: every page left is whole, but the
  // stream never ends.
  size_t lastPage = ogg.size() - 4;
  while (lastPage > 0 && std::memcmp(ogg.data() + lastPage, "OggS", 4) != 0) --lastPage;
  std::vector<uint8_t> text(200, 'x');
  // The seed is fixed, so the junk after the "OggS" mark is the same on every run and a failure
  // can be repeated.
  std::mt19937 random(7);
  std::vector<uint8_t> oggJunk = {'O', 'g', 'g', 'S'};
  for (int i = 0; i < 500; ++i) oggJunk.push_back(uint8_t(random()));

  // The patched bytes are fields of the WAV header: 20 is the format, 22 the channel count and 34
  // the bits per sample. The truncated WAV still claims 16 bytes of data but has only 10. Each
  // case must be refused both when loaded whole and when streamed.
  const struct { const char* name; std::vector<uint8_t> bytes; } cases[] = {
      {"empty.wav", {}},
      {"text.wav", text},
      {"text.ogg", text},
      {"header-only.wav", cut(wav, 12)},
      {"truncated.wav", cut(wav, wav.size() - 6)},
      {"three-channels.wav", patched(wav, 22, 3)},
      {"12-bit.wav", patched(wav, 34, 12)},
      {"compressed.wav", patched(wav, 20, 2)},
      {"no-samples.wav", Wav(1, 2, 44100, 16, {})},
      {"truncated.ogg", cut(ogg, ogg.size() / 2)},
      {"last-page-missing.ogg", cut(ogg, lastPage)},
      {"ogg-headers-only.ogg", cut(ogg, 200)},
      {"junk.ogg", oggJunk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadSound(Write(c.name, c.bytes)), nullptr);
    EXPECT_EQ(StreamSound(dir_ + "/" + c.name), nullptr);
  }
  EXPECT_EQ(LoadSound(dir_ + "/missing.wav"), nullptr);
  fs::create_directory(dir_ + "/folder.ogg");
  EXPECT_EQ(LoadSound(dir_ + "/folder.ogg"), nullptr);
  // Opening a pipe for reading normally blocks until someone opens it for writing, so a loader
  // that did not allow for this would hang the test rather than fail it.
  ASSERT_EQ(mkfifo((dir_ + "/pipe.wav").c_str(), 0600), 0);
  EXPECT_EQ(LoadSound(dir_ + "/pipe.wav"), nullptr) << "and without waiting for a writer";
  EXPECT_NE(LoadSound(Write("good.wav", wav)), nullptr) << "the fixtures themselves are fine";
  EXPECT_NE(LoadSound(Write("good.ogg", ogg)), nullptr);
  EXPECT_NE(StreamSound(dir_ + "/good.ogg"), nullptr);
}

// ---- The device --------------------------------------------------------------

// Runs on SDL's dummy output, whose thread mixes in real time: the channel
// operations here race the callback unless they hold the device lock (run
// under ThreadSanitizer to see it).
TEST(AudioDeviceTest, ChannelsPlayOnTheDeviceThread) {
  ASSERT_TRUE(InitAudio()) << "the dummy driver opens";
  EXPECT_TRUE(AudioAvailable());

  const SoundRef shortSound = Constant(4410, 1000);  // 0.1 s
  // 441 frames last 10 ms, so this loop wraps many times while the test runs.
  const SoundRef loop = Constant(441, 1000, true);
  ChannelRef once = PlaySound(shortSound);
  ChannelRef looping = PlaySound(loop);
  ChannelRef held = CueSound(shortSound);
  EXPECT_TRUE(ChannelPlaying(once));

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  int step = 0;
  // The loop keeps changing the looping channel from this thread until the short sound ends.
  // Volume runs from 0 to 0.9 and pan from -1 to 1, with a pause or resume at every step. The
  // deadline ends the test if the device never gets through the sound.
  while (ChannelPlaying(once) && Clock::now() < deadline) {
    SetChannelVolume(looping, float(step % 10) / 10.0f);
    SetChannelPan(looping, float(step % 21 - 10) / 10.0f);
    if (step % 2) PauseChannel(looping); else ResumeChannel(looping);
    ++step;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(ChannelPlaying(once)) << "a 0.1 s sound ends within 5 s";
  // The loop above may have left the channel paused, and a paused channel counts as playing.
  // Resuming it makes the 150 ms real playback, about 15 rounds of the sound.
  ResumeChannel(looping);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(ChannelPlaying(looping)) << "a looping sound goes on";
  EXPECT_TRUE(ChannelPlaying(held)) << "a cued channel waits";
  StopChannel(looping);
  EXPECT_FALSE(ChannelPlaying(looping));

  CloseAudio();
  EXPECT_FALSE(AudioAvailable());
  EXPECT_FALSE(ChannelPlaying(held)) << "closing the device ends every channel";
}

TEST(AudioDeviceTest, AnOutputThatWillNotOpenFallsBackToTheDummyDriver) {
  CloseAudio();
  // The value is copied into a string, since the pointer from getenv may no longer be valid once
  // setenv changes the variable.
  const std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-output", 1);
  const bool opened = InitAudio();
  const char* driver = SDL_GetCurrentAudioDriver();
  // The name is copied before CloseAudio, after which SDL may no longer have a current driver. The
  // pointer is null when no driver is open, and a string cannot be made from that.
  const std::string name = driver ? driver : "";
  CloseAudio();
  // The variable is put back as it was, so that tests run later in the same process open the
  // output they were meant to use.
  if (saved.empty()) unsetenv("SDL_AUDIODRIVER");
  else setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_TRUE(opened);
  EXPECT_EQ(name, "dummy");
}

}  // namespace
