// Files and folders on a POSIX system.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

namespace platform {
namespace {

// Wraps POSIX descriptors in streams, loads and saves banks of bytes, replaces files atomically
// and offers folder and path helpers. Reads go through OpenForReading, which falls back to a match
// that ignores case, while names to be written are taken exactly as given. Streams, banks and
// copies all move their bytes through ReadFull and WriteAll, which hide interruptions and short
// transfers. Failures come back as false, null, -1 or an empty result, so callers must look at
// what they get. The one switch shared by all writers is diskFull.
constexpr size_t kBufferSize = 64 * 1024;

// While set, WriteAll refuses data as a full disk would. Relaxed order is enough, since no other
// data depends on the flag.
std::atomic<bool> diskFull{false};

// Writes everything, retrying after interruptions and short writes.
bool WriteAll(int fd, const void* data, size_t count) {
  // An empty write needs no space and still succeeds.
  if (count > 0 && diskFull.load(std::memory_order_relaxed)) {
    errno = ENOSPC;
    return false;
  }
  const char* p = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t n = ::write(fd, p, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write the rest is offered again: if 60 of 100 bytes were taken, the next turn
    // writes the other 40.
    p += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Reads up to `count` bytes; fewer only at the end of the file or on an error.
ssize_t ReadFull(int fd, void* data, size_t count) {
  char* p = static_cast<char*>(data);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes read before an error are delivered first; a caller that loops gets -1 when the
      // following call fails before reading anything.
      return done > 0 ? static_cast<ssize_t>(done) : -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Opens without blocking on a FIFO or device, then keeps the descriptor only
// when it is a regular file.
int OpenRegular(const std::string& path, int flags, int mode) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // Set after close, which may change errno. It must not be ENOENT, or OpenForReading would go
    // on to search for another spelling.
    errno = EISDIR;
    return -1;
  }
  // Non-blocking mode was wanted for the open alone; the descriptor is handed on in ordinary
  // blocking mode.
  int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

// Opens an existing regular file for reading: the exact path, else the
// case-insensitive match.
int OpenForReading(const std::string& path) {
  int fd = OpenRegular(path, O_RDONLY, 0);
  // A missing name is worth a search; other errors, such as refused access, are final.
  if (fd >= 0 || errno != ENOENT) return fd;
  std::string resolved = ResolveCase(path);
  if (resolved == path) return -1;
  return OpenRegular(resolved, O_RDONLY, 0);
}

// A stream over one descriptor, either reading or writing. When reading, buffer_ holds the current
// chunk with pos_ at the next unread byte; when writing, it holds bytes not yet in the file. The
// stream owns fd_ and the destructor closes it, but only an explicit Close() tells whether the
// last bytes were written.
class FdStream final : public FileStream {
 public:
  FdStream(int fd, bool writing, bool buffered = true)
      : fd_(fd), writing_(writing), buffered_(buffered) {}
  ~FdStream() override { Close(); }

  // Finding out may read the next chunk from the file. A stream for writing, or a closed one,
  // reports the end.
  bool Eof() override {
    if (writing_) return true;
    return !Fill();
  }

  // Ends at a newline, a zero byte or the end of the file, and drops carriage returns wherever
  // they stand. Characters beyond maxChars are consumed but not kept: with maxChars 3,
  // "abcdef\r\nx" gives "abc" and the next call gives "x".
  std::string ReadLine(size_t maxChars) override {
    std::string line;
    while (Fill()) {
      char c = buffer_[pos_++];
      if (c == '\n' || c == '\0') break;
      if (c != '\r' && line.size() < maxChars) line.push_back(c);
    }
    return line;
  }

  // Asks the file itself, so bytes still waiting in the write buffer are not counted.
  int64_t Size() override {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
  }

  // The end of the file gives 0, the same as a real zero byte; Eof() tells them apart.
  int ReadByte() override {
    if (!Fill()) return 0;
    return static_cast<uint8_t>(buffer_[pos_++]);
  }

  // Low byte first whatever the machine's own order: 01 02 00 00 gives 1 + 2 * 256 = 513. With
  // fewer than four bytes left the result is 0 and those bytes are used up.
  int32_t ReadInt() override {
    uint8_t b[4];
    if (ReadBytes(b, 4) != 4) return 0;
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                uint32_t(b[3]) << 24);
  }

  // Copies what the buffer has and refills it as needed, so a request may span several chunks.
  // Returns less than count only when no more can be read.
  size_t ReadBytes(void* out, size_t count) override {
    char* p = static_cast<char*>(out);
    size_t done = 0;
    while (done < count && Fill()) {
      size_t n = std::min(count - done, buffer_.size() - pos_);
      std::memcpy(p + done, buffer_.data() + pos_, n);
      pos_ += n;
      done += n;
    }
    return done;
  }

  bool WriteLine(const std::string& line) override {
    return WriteBytes(line.data(), line.size()) && WriteBytes("\r\n", 2);
  }
  bool WriteString(const std::string& text) override {
    return WriteBytes(text.data(), text.size());
  }
  bool WriteByte(int value) override {
    char c = static_cast<char>(value & 0xff);
    return WriteBytes(&c, 1);
  }
  // Same byte order as ReadInt, so a value written here reads back unchanged.
  bool WriteInt(int32_t value) override {
    uint32_t v = static_cast<uint32_t>(value);
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return WriteBytes(b, 4);
  }
  // In buffered mode true means the bytes were accepted, not that they are in the file; a failure
  // may show in a later write or in Close(). In unbuffered mode each call tries the file itself,
  // even after an earlier failure.
  bool WriteBytes(const void* data, size_t count) override {
    if (!writing_ || fd_ < 0) return false;
    if (!buffered_) {
      if (WriteAll(fd_, data, count)) return true;
      failed_ = true;
      return false;
    }
    if (failed_) return false;
    const char* p = static_cast<const char*>(data);
    buffer_.insert(buffer_.end(), p, p + count);
    if (buffer_.size() >= kBufferSize) return Flush();
    return true;
  }

  // The descriptor is closed even when flushing fails, so it is not leaked. Calling again does
  // nothing and repeats the result, which lets the destructor follow an explicit Close().
  bool Close() override {
    if (fd_ < 0) return !failed_;
    bool ok = true;
    if (writing_) ok = Flush();
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    if (!ok) failed_ = true;
    return !failed_;
  }

 private:
  // Makes sure unread bytes are buffered; false at the end of the file.
  bool Fill() {
    if (writing_ || fd_ < 0) return false;
    if (pos_ < buffer_.size()) return true;
    // The end is remembered: a file that grows afterwards gives this stream nothing more.
    if (atEnd_) return false;
    buffer_.resize(kBufferSize);
    ssize_t n = ReadFull(fd_, buffer_.data(), buffer_.size());
    // A read error with no bytes ends the stream just as the end of the file does.
    if (n <= 0) {
      buffer_.clear();
      pos_ = 0;
      atEnd_ = true;
      return false;
    }
    buffer_.resize(static_cast<size_t>(n));
    pos_ = 0;
    return true;
  }

  // The buffer is emptied even on failure: part of it may already be in the file, and writing it
  // again would double that part.
  bool Flush() {
    if (failed_) return false;
    if (!buffer_.empty() && !WriteAll(fd_, buffer_.data(), buffer_.size())) failed_ = true;
    buffer_.clear();
    return !failed_;
  }

  int fd_;
  bool writing_;
  bool buffered_;
  // Once set it stays set, so one lost write makes Close() return false however many writes went
  // well afterwards.
  bool failed_ = false;
  bool atEnd_ = false;
  std::vector<char> buffer_;
  size_t pos_ = 0;
};

// Temporary files are named "." + the target's name + "." + ten letters or
// digits + ".tmp"; a target name too long for that is cut short in the
// temporary name, so that any name the folder takes can be written.
constexpr size_t kTempSuffixChars = 10;
// 1 + 1 + 10 + 4 = 16 characters on top of the target's name.
constexpr size_t kTempNameOverhead = 1 + 1 + kTempSuffixChars + 4;
const char kTempDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// The longest file name the folder takes (255 where it cannot be asked).
size_t NameLimit(const std::string& dir) {
  // pathconf gives -1 on an error or when there is no limit. A limit of 16 or less is not used
  // either, because TemporaryName subtracts the overhead from it and the unsigned result must not
  // wrap.
  const long n = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
  return n > long(kTempNameOverhead) ? size_t(n) : 255;
}

}  // namespace

// Mixes clock, process and a counter, so that calls at the same instant or from different
// processes tend to differ. A clash remains possible, so the caller must create the file
// exclusively and try another name if it exists.
std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  unsigned long long mix = static_cast<unsigned long long>(now) ^
                           (static_cast<unsigned long long>(::getpid()) << 32) ^
                           (static_cast<unsigned long long>(counter.fetch_add(1)) * 0x9e3779b97f4a7c15ULL);
  std::string suffix;
  for (size_t i = 0; i < kTempSuffixChars; i++) {
    // Digits in base 36, lowest first: a mix of 37 gives '1', '1' and then eight '0'.
    suffix.push_back(kTempDigits[mix % 36]);
    mix /= 36;
  }
  std::string dir = ExtractDir(target);
  // The name stays in the target's own folder, because rename cannot cross file systems. The root
  // already ends in a slash and gets no second one.
  std::string prefix = dir.empty() ? std::string() : (dir == "/" ? dir : dir + "/");
  std::string stem = StripDir(target);
  const size_t limit = NameLimit(dir);
  // With a limit of 255 the stem keeps at most 239 bytes. A short one stays whole: "a.txt" becomes
  // ".a.txt.", ten characters and ".tmp", 21 in all.
  if (stem.size() + kTempNameOverhead > limit) stem.resize(limit - kTempNameOverhead);
  return prefix + "." + stem + "." + suffix + ".tmp";
}

namespace {

// Writes a temporary file beside `path` with `produce`, makes it durable and
// renames it over `path`. The temporary file is removed on any failure.
bool ReplaceAtomically(const std::string& path, int mode,
                       const std::function<bool(int fd)>& produce) {
  // There is no file name to replace.
  if (path.empty() || path.back() == '/') return false;
  std::string temp;
  int fd = -1;
  // Another name is tried only when the chosen one is taken; any other error would come again.
  for (int attempt = 0; attempt < 16 && fd < 0; attempt++) {
    temp = TemporaryName(path);
    // O_EXCL makes sure the file is new, so existing files and links are left alone.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 07777);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = produce(fd);
  // The contents must reach the disk before the rename, or a crash could leave the target's name
  // on an incomplete file.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  std::string dir = ExtractDir(path);
  // Syncing the folder makes the rename itself last through a crash. The result is ignored, as the
  // file has already been replaced by then.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Copies from the current position of each descriptor to the end of the source. A partial target
// is left for the caller to deal with.
bool CopyFd(int from, int to) {
  std::vector<char> buffer(kBufferSize);
  for (;;) {
    ssize_t n = ReadFull(from, buffer.data(), buffer.size());
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, buffer.data(), static_cast<size_t>(n))) return false;
  }
}

// Changes ASCII letters only, so the result does not depend on the locale; accented letters must
// match byte for byte.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Looks at the name itself without following a link, so a link to a missing target exists.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

StreamRef OpenRead(const std::string& path) {
  int fd = OpenForReading(path);
  if (fd < 0) return nullptr;
  return std::make_unique<FdStream>(fd, false);
}

// Empties an existing file at once, before anything is written. A symbolic link as the last part
// of the path is refused.
StreamRef OpenWrite(const std::string& path, int mode) {
  int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, mode & 07777);
  if (fd < 0) return nullptr;
  return std::make_unique<FdStream>(fd, true);
}

StreamRef OpenWriteUnbuffered(const std::string& path, int mode) {
  int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, mode & 07777);
  if (fd < 0) return nullptr;
  return std::make_unique<FdStream>(fd, true, false);
}

// Reads outside the bank give 0 and, in the Poke methods, writes outside change nothing.
int Bank::PeekByte(size_t offset) const {
  if (offset >= bytes_.size()) return 0;
  return bytes_[offset];
}

int Bank::PeekShort(size_t offset) const {
  // Written as a subtraction because offset + 2 could wrap for a huge offset; the first test keeps
  // the subtraction itself from wrapping.
  if (offset >= bytes_.size() || bytes_.size() - offset < 2) return 0;
  // The result is unsigned, 0 to 65535: the bytes FF FF give 65535, not -1.
  return bytes_[offset] | bytes_[offset + 1] << 8;
}

int32_t Bank::PeekInt(size_t offset) const {
  if (offset >= bytes_.size() || bytes_.size() - offset < 4) return 0;
  return static_cast<int32_t>(uint32_t(bytes_[offset]) | uint32_t(bytes_[offset + 1]) << 8 |
                              uint32_t(bytes_[offset + 2]) << 16 |
                              uint32_t(bytes_[offset + 3]) << 24);
}

void Bank::PokeByte(size_t offset, int value) {
  if (offset >= bytes_.size()) return;
  // Keeps the low eight bits: 256 stores 0 and -1 stores 255.
  bytes_[offset] = static_cast<uint8_t>(value);
}

void Bank::PokeShort(size_t offset, int value) {
  // Both bytes must fit; a value is not written in part at the end of the bank.
  if (offset >= bytes_.size() || bytes_.size() - offset < 2) return;
  bytes_[offset] = static_cast<uint8_t>(value);
  bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void Bank::PokeInt(size_t offset, int32_t value) {
  if (offset >= bytes_.size() || bytes_.size() - offset < 4) return;
  uint32_t v = static_cast<uint32_t>(value);
  // Low byte first, matching PeekInt.
  for (int i = 0; i < 4; i++) bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::unique_ptr<Bank> LoadBank(const std::string& path, size_t maxBytes) {
  int fd = OpenForReading(path);
  if (fd < 0) return nullptr;
  struct stat st;
  // A file already too large is turned down before any of it is read.
  if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return nullptr;
  }
  auto bank = std::make_unique<Bank>();
  std::vector<uint8_t>& bytes = bank->Bytes();
  // Read in chunks rather than trusting the size: the file may be growing.
  std::vector<char> chunk(kBufferSize);
  for (;;) {
    ssize_t n = ReadFull(fd, chunk.data(), chunk.size());
    if (n < 0) {
      ::close(fd);
      return nullptr;
    }
    if (n == 0) break;
    // The limit is checked again on what was really read, so the bank cannot exceed maxBytes. A
    // file of exactly maxBytes is accepted.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return nullptr;
    }
    bytes.insert(bytes.end(), chunk.data(), chunk.data() + n);
  }
  ::close(fd);
  return bank;
}

// Writes in place, so a failure on the way leaves the file cut short, where WriteFileAtomic would
// keep the old one.
bool SaveBank(const Bank& bank, const std::string& path, int mode) {
  StreamRef out = OpenWrite(path, mode);
  if (!out) return false;
  bool ok = out->WriteBytes(bank.Data(), bank.Size());
  // Close() comes first so that it runs even after a failed write; it also puts the last buffered
  // bytes into the file.
  return out->Close() && ok;
}

// Someone opening the path finds either the old contents or the complete new ones. The file is a
// new one, so its mode comes from the argument and not from the file replaced.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, int mode) {
  return ReplaceAtomically(path, mode,
                           [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

bool CopyFileAtomic(const std::string& from, const std::string& to, int mode) {
  // The source is open before anything is replaced, so copying a file onto itself works too: the
  // old contents are read in full before the rename.
  int in = OpenForReading(from);
  if (in < 0) return false;
  bool ok = ReplaceAtomically(to, mode, [&](int fd) { return CopyFd(in, fd); });
  ::close(in);
  return ok;
}

bool IsTemporaryName(const std::string& name) {
  // Longer than the overhead means that at least one character of the target's name is there.
  if (name.size() <= kTempNameOverhead || name[0] != '.') return false;
  if (name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  // Counted from the back, as the target's name may hold dots itself. For a name of 21 characters
  // the suffix starts at 21 - 4 - 10 = 7 and the dot before it is at 6.
  const size_t suffix = name.size() - 4 - kTempSuffixChars;
  if (name[suffix - 1] != '.') return false;
  for (size_t i = suffix; i < suffix + kTempSuffixChars; i++) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// Goes by name alone, so it must not run while a file in the folder is being replaced. Returns the
// names really removed; those that could not be deleted are left out, and a folder that cannot be
// listed gives an empty list.
std::vector<std::string> RemoveTemporaryFiles(const std::string& folder) {
  std::vector<std::string> removed;
  auto names = ListDir(folder);
  if (!names) return removed;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (const std::string& name : *names) {
    if (IsTemporaryName(name) && DeleteRegularFile(prefix + name)) removed.push_back(name);
  }
  return removed;
}

void SimulateFullDisk(bool full) { diskFull.store(full, std::memory_order_relaxed); }

// Follows links, so a link counts as what it points to. Devices, pipes and links to nothing all
// report kFileNone.
int FileType(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return kFileNone;
  if (S_ISREG(st.st_mode)) return kFileFile;
  if (S_ISDIR(st.st_mode)) return kFileDir;
  return kFileNone;
}

bool CreateDir(const std::string& path, int mode) {
  if (path.empty()) return false;
  if (::mkdir(path.c_str(), mode & 07777) == 0) return true;
  // A folder that is already there counts as success, also when another process made it just now;
  // a file of that name does not.
  return errno == EEXIST && FileType(path) == kFileDir;
}

bool CreateDirPath(const std::string& path, int mode) {
  if (path.empty()) return false;
  // For "a/b/c" this makes "a" and "a/b", and the last line makes the whole path. The search
  // starts at 1 to pass over the slash of an absolute path. Folders made before a failure are left
  // in place.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (FileType(part) != kFileDir && !CreateDir(part, mode)) return false;
  }
  return CreateDir(path, mode);
}

// Looks at the name itself, so a link is removed and its target stays. Folders are refused.
bool DeleteFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

// Stricter than DeleteFile: links, pipes and devices are refused too.
bool DeleteRegularFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool PathExists(const std::string& path) { return Exists(path); }

// An existing file at the new name is replaced. Moving to another file system fails; CopyFile has
// to be used there.
bool RenameFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to, int mode) {
  int in = OpenForReading(from);
  if (in < 0) return false;
  // Open without truncating first: copying a file onto itself must not
  // empty it.
  int out = OpenRegular(to, O_WRONLY | O_CREAT | O_NOFOLLOW, mode & 07777);
  if (out < 0) {
    ::close(in);
    return false;
  }
  struct stat si, so;
  // Device and inode together identify a file, so the same file is noticed even under two names;
  // the copy then returns false and leaves it untouched.
  bool ok = ::fstat(in, &si) == 0 && ::fstat(out, &so) == 0 &&
            !(si.st_dev == so.st_dev && si.st_ino == so.st_ino);
  // The target is emptied only now that it is known to be another file. It is written in place and
  // keeps the mode it had; the mode argument matters only when the file is created.
  ok = ok && ::ftruncate(out, 0) == 0 && CopyFd(in, out);
  if (::close(out) != 0) ok = false;
  ::close(in);
  return ok;
}

bool SetFileMode(const std::string& path, int mode) {
  return ::chmod(path.c_str(), static_cast<mode_t>(mode & 07777)) == 0;
}

// Gives the permission bits, or -1 for a missing path or anything but a regular file; links are
// followed.
int FileMode(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

int64_t FileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

// No value means the folder could not be opened, while an empty list means it has no entries. The
// names come in the system's order, not sorted.
std::optional<std::vector<std::string>> ListDir(const std::string& path) {
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> names;
  while (struct dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  return names;
}

std::string CurrentDir() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
    // ERANGE means the buffer is too short, so it is doubled from 4096 on. A buffer of 2 MiB that
    // is still too short ends the search with an empty result.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

bool ChangeDir(const std::string& path) { return ::chdir(path.c_str()) == 0; }

// Walks the path element by element and swaps each one that does not exist for an entry that
// differs only in case: "Data/IMG.png" becomes "data/img.PNG" if that is what the disk holds. If
// one element has no match the path comes back unchanged, which OpenForReading takes as not found.
std::string ResolveCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string result;
  size_t i = 0;
  if (path[0] == '/') {
    result = "/";
    i = 1;
  }
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string::npos) slash = path.size();
    std::string element = path.substr(i, slash - i);
    std::string candidate = result + element;
    // An exact name wins, so a folder is listed only when the element is missing as spelled.
    if (!element.empty() && element != "." && element != ".." && !Exists(candidate)) {
      auto names = ListDir(result.empty() ? "." : result);
      if (!names) return path;
      bool found = false;
      for (const std::string& name : *names) {
        // Where several entries differ only in case, the first one listed is taken.
        if (SameNoCase(name, element)) {
          candidate = result + name;
          found = true;
          break;
        }
      }
      if (!found) return path;
    }
    result = candidate;
    if (slash < path.size()) result += '/';
    i = slash + 1;
  }
  return result;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives an empty string, which the callers here
// read as the current folder.
std::string ExtractDir(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string StripDir(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractExt(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "a.b/c" has no extension. Otherwise the last
  // dot counts, so "x.tar.gz" gives "gz".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return path.substr(dot + 1);
}

// Cuts at the same dot that ExtractExt uses: "x.tar.gz" gives "x.tar" and "a.b/c" stays whole.
std::string StripExt(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// The folder goes first and then the extension: "/x/pic.png" gives "pic".
std::string StripAll(const std::string& path) { return StripExt(StripDir(path)); }

}  // namespace platform
