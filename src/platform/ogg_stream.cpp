// Ogg Vorbis decoded as it plays: each channel reads the file in chunks a
// little ahead of the mixer, resampled to the mixer's format by the same
// linear interpolation as a sound decoded whole, so that both give the same
// samples.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/mixer.h"

namespace platform::internal {

namespace {

// vorbisfile's reads, on a file of our own opened without blocking.
struct FileSource {
  int fd = -1;
  off_t pos = 0;
  off_t size = 0;
};

size_t ReadFile(void* ptr, size_t size, size_t count, void* source) {
  auto* f = static_cast<FileSource*>(source);
  if (size == 0 || count == 0) return 0;
  size_t want = size * count, done = 0;
  auto* out = static_cast<char*>(ptr);
  while (done < want) {
    const ssize_t n = ::pread(f->fd, out + done, want - done, f->pos);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
    f->pos += n;
  }
  return done / size;
}

int SeekFile(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<FileSource*>(source);
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->pos)
                                                                       : ogg_int64_t(f->size);
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(f->size)) return -1;
  f->pos = off_t(to);
  return 0;
}

long TellFile(void* source) { return long(static_cast<FileSource*>(source)->pos); }

int16_t ToSample(double value) {
  long v = std::lrint(value);
  return int16_t(std::clamp(v, -32768L, 32767L));
}

class OggStreamDecoder : public StreamDecoder {
 public:
  OggStreamDecoder(int channels, long rate) : channels_(channels), rate_(rate) {}
  ~OggStreamDecoder() override { Close(); }

  bool Open(const std::string& path) {
    path_ = path;
    return Reopen();
  }

  size_t Decode(int16_t* out, size_t maxFrames) override {
    if (failed_ || maxFrames == 0) return 0;
    size_t made = 0;
    while (made < maxFrames) {
      made += Emit(out + made * 2, maxFrames - made);
      if (made == maxFrames || ended_) break;
      if (!DecodeMore()) break;
    }
    return made;
  }

  bool Rewind() override {
    // A fresh decoder from the file's start gives the first pass's samples
    // again, exactly.
    Close();
    nextOut_ = base_ = inFrames_ = 0;
    window_.clear();
    ended_ = false;
    return Reopen();
  }

 private:
  bool Reopen() {
    source_.fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    if (source_.fd < 0 || ::fstat(source_.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      Close();
      failed_ = true;
      return false;
    }
    source_.pos = 0;
    source_.size = st.st_size;
    ov_callbacks callbacks{ReadFile, SeekFile, nullptr, TellFile};
    if (ov_open_callbacks(&source_, &vf_, nullptr, 0, callbacks) != 0) {
      ::close(source_.fd);
      source_.fd = -1;
      failed_ = true;
      return false;
    }
    open_ = true;
    // The file was checked when it was loaded; one that changed since to
    // another format plays no further.
    for (long link = 0; link < ov_streams(&vf_); ++link) {
      const vorbis_info* info = ov_info(&vf_, int(link));
      if (!info || info->channels != channels_ || info->rate != rate_) failed_ = true;
    }
    return !failed_;
  }

  void Close() {
    if (open_) ov_clear(&vf_);
    open_ = false;
    if (source_.fd >= 0) ::close(source_.fd);
    source_.fd = -1;
  }

  // Reads the next piece of the file into the window; false at its end or
  // on bad data, which ends the sound.
  bool DecodeMore() {
    if (ended_ || failed_ || !open_) return false;
    char bytes[16384];
    int bitstream = 0;
    const long got = ov_read(&vf_, bytes, int(sizeof bytes), 0, 2, 1, &bitstream);
    if (got < 0) {
      failed_ = true;
      return false;
    }
    if (got == 0) {
      ended_ = true;
      return true;  // what is left in the window can still be emitted
    }
    const size_t frames = size_t(got) / (2 * size_t(channels_));
    const size_t old = window_.size();
    window_.resize(old + frames * size_t(channels_));
    std::memcpy(window_.data() + old, bytes, frames * size_t(channels_) * 2);
    inFrames_ += frames;
    return true;
  }

  // Output frames that the window allows, up to maxFrames.
  size_t Emit(int16_t* out, size_t maxFrames) {
    if (inFrames_ == 0) return 0;
    const uint64_t last = inFrames_ - 1;
    // Once the file has ended the count of output frames is known.
    uint64_t total = UINT64_MAX;
    if (ended_) {
      total = rate_ == kMixRate ? inFrames_
                                : std::max<uint64_t>(1, inFrames_ * kMixRate / uint64_t(rate_));
    }
    size_t made = 0;
    auto at = [&](uint64_t frame, int side) -> float {
      return float(window_[size_t(frame - base_) * size_t(channels_) + (channels_ == 2 ? side : 0)]);
    };
    for (; made < maxFrames && nextOut_ < total; ++made, ++nextOut_) {
      for (int side = 0; side < 2; ++side) {
        double value;
        if (rate_ == kMixRate) {
          if (nextOut_ > last) return Trim(made);
          value = at(nextOut_, side);
        } else {
          const double pos = double(nextOut_) * double(rate_) / kMixRate;
          const uint64_t index = std::min<uint64_t>(uint64_t(pos), last);
          const uint64_t next = std::min(index + 1, last);
          // The frame after the position must be in, unless none follows.
          if (!ended_ && uint64_t(pos) + 1 > last) return Trim(made);
          const double frac = pos - double(index);
          value = at(index, side) * (1.0 - frac) + at(next, side) * frac;
        }
        out[made * 2 + size_t(side)] = ToSample(value);
      }
    }
    return Trim(made);
  }

  // Drops the input frames that no later output frame reads.
  size_t Trim(size_t made) {
    const uint64_t needed =
        rate_ == kMixRate ? nextOut_ : uint64_t(double(nextOut_) * double(rate_) / kMixRate);
    const uint64_t keep = std::min(needed, inFrames_ > 0 ? inFrames_ - 1 : 0);
    if (keep > base_) {
      window_.erase(window_.begin(), window_.begin() + ptrdiff_t((keep - base_) * size_t(channels_)));
      base_ = keep;
    }
    return made;
  }

  const int channels_;
  const long rate_;
  std::string path_;
  FileSource source_;
  OggVorbis_File vf_{};
  bool open_ = false;
  bool ended_ = false;   // the file is read to its end
  bool failed_ = false;  // the file could not be read on
  uint64_t nextOut_ = 0;   // next output frame
  uint64_t base_ = 0;      // input frame at window_[0]
  uint64_t inFrames_ = 0;  // input frames decoded so far
  std::vector<int16_t> window_;
};

class OggStreamSource : public StreamSource {
 public:
  OggStreamSource(std::string path, int channels, long rate)
      : path_(std::move(path)), channels_(channels), rate_(rate) {}
  std::unique_ptr<StreamDecoder> Open() const override {
    auto decoder = std::make_unique<OggStreamDecoder>(channels_, rate_);
    if (!decoder->Open(path_)) return nullptr;
    return decoder;
  }

 private:
  std::string path_;
  int channels_;
  long rate_;
};

}  // namespace

std::shared_ptr<StreamSource> OggStreamFrom(const std::string& path, const std::vector<uint8_t>& bytes) {
  OggFormat format;
  if (!CheckOgg(bytes, format)) return nullptr;
  return std::make_shared<OggStreamSource>(path, format.channels, format.rate);
}

}  // namespace platform::internal
