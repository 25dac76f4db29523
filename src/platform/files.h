// Files and folders: streams, byte buffers, file operations, folder
// listings and path splitting.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The longest line a text reader keeps by default: the rest of a longer
// line is read and dropped, so one long line costs no more memory than this.
constexpr size_t kMaxLineChars = 4096;

// A file opened for reading or writing. Lines are 8-bit: one byte per
// character; read up to LF, a NUL byte or the end, every CR dropped; written
// with CR LF (a character above 255 as its low byte).
class FileStream {
 public:
  virtual ~FileStream() = default;
  virtual bool Eof() = 0;
  // The next line, of which at most kMaxLineChars characters are kept.
  std::string ReadLine() { return ReadLine(kMaxLineChars); }
  // The next line, of which at most maxChars characters are kept.
  virtual std::string ReadLine(size_t maxChars) = 0;
  // The size of the file opened, in bytes (-1 when unknown).
  virtual int64_t Size() = 0;
  virtual int ReadByte() = 0;      // 0-255; 0 at the end
  virtual int32_t ReadInt() = 0;   // 32-bit little-endian; 0 at the end
  virtual size_t ReadBytes(void* buffer, size_t count) = 0;
  virtual bool WriteLine(const std::string& line) = 0;  // adds CR LF
  virtual bool WriteString(const std::string& text) = 0;
  virtual bool WriteByte(int value) = 0;
  virtual bool WriteInt(int32_t value) = 0;
  virtual bool WriteBytes(const void* buffer, size_t count) = 0;
  // Closes the stream; false when anything written could not be stored.
  virtual bool Close() = 0;
};
using StreamRef = std::unique_ptr<FileStream>;

// Null when the file cannot be opened or is not a regular file. Reading
// falls back to a case-insensitive match of the path when the exact path is
// missing.
StreamRef OpenRead(const std::string& path);
// Creates or truncates; a new file is created with `mode` less the umask (an
// existing file keeps its mode). Null when the path is a folder or another
// non-regular file, or a symbolic link (never written through).
StreamRef OpenWrite(const std::string& path, int mode = 0666);
// As OpenWrite, but nothing is held back: each write call goes to the file
// at once, whole, so whatever happens to the program afterwards, what was
// written is in the file. A failed write does not stop later ones.
StreamRef OpenWriteUnbuffered(const std::string& path, int mode = 0666);

// A byte buffer with little-endian 8-, 16- and 32-bit access. Accesses
// outside the buffer read 0 and write nothing.
class Bank {
 public:
  Bank() = default;
  explicit Bank(size_t size) : bytes_(size, 0) {}
  size_t Size() const { return bytes_.size(); }
  void Resize(size_t size) { bytes_.resize(size, 0); }
  int PeekByte(size_t offset) const;
  int PeekShort(size_t offset) const;
  int32_t PeekInt(size_t offset) const;
  void PokeByte(size_t offset, int value);
  void PokeShort(size_t offset, int value);
  void PokeInt(size_t offset, int32_t value);
  uint8_t* Data() { return bytes_.data(); }
  const uint8_t* Data() const { return bytes_.data(); }
  std::vector<uint8_t>& Bytes() { return bytes_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};
// Loads a whole file into a bank; null when it cannot be read, is not a
// file, or is longer than maxBytes.
std::unique_ptr<Bank> LoadBank(const std::string& path, size_t maxBytes = SIZE_MAX);
// Writes the bank to a file (created with `mode` less the umask).
bool SaveBank(const Bank& bank, const std::string& path, int mode = 0666);

// Replaces `path` with `bytes` safely: writes a temporary file in the same
// folder (never following a symbolic link), checks it, and renames it over
// the target. On failure the old file is left as it was and false returned.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, int mode = 0666);
// Copies a file in the same safe way; false (and the target untouched) on
// any failure.
bool CopyFileAtomic(const std::string& from, const std::string& to, int mode = 0666);
// A new name for the temporary file the two above write beside target:
// ".<name>.<ten letters or digits>.tmp" in target's folder, the name cut
// short where the whole would pass the folder's longest file name.
std::string TemporaryName(const std::string& target);
// Whether a file name is of that naming. Such files stay behind only when
// the program is killed mid-write.
bool IsTemporaryName(const std::string& name);
// Removes the regular files of that naming from a folder; the names removed.
std::vector<std::string> RemoveTemporaryFiles(const std::string& folder);

// For tests: while on, every write of bytes to a file fails as on a full
// disk (ENOSPC); opening, renaming and removing files still work.
void SimulateFullDisk(bool full);

enum FileKind { kFileNone = 0, kFileFile = 1, kFileDir = 2 };
// 0 missing (or neither file nor folder), 1 file, 2 folder; a symbolic link
// reports what it points to.
int FileType(const std::string& path);
// One folder level, `mode` less the umask; true also when the folder exists.
bool CreateDir(const std::string& path, int mode = 0777);
// A folder with every missing folder above it, each `mode` less the umask;
// true when the whole path is a folder afterwards.
bool CreateDirPath(const std::string& path, int mode = 0777);
// Removes a file or a symbolic link, never a folder.
bool DeleteFile(const std::string& path);
// Removes path only when it is itself a regular file: never a symbolic
// link (nor what it points to), a folder or any other kind. False when
// nothing was removed.
bool DeleteRegularFile(const std::string& path);
// Whether anything stands at path, a dangling symbolic link included.
bool PathExists(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Plain copy; refuses a target that is a symbolic link or the source itself.
bool CopyFile(const std::string& from, const std::string& to, int mode = 0666);
bool SetFileMode(const std::string& path, int mode);
// The permission bits (07777) of a file, following a symbolic link; -1 when
// the path is not a file.
int FileMode(const std::string& path);
int64_t FileSize(const std::string& path);  // -1 when not a file
// Entries of a folder (without "." and ".."), in the order the system lists
// them; nullopt when the folder cannot be read.
std::optional<std::vector<std::string>> ListDir(const std::string& path);
std::string CurrentDir();
bool ChangeDir(const std::string& path);

// Resolves a path whose letter case may differ from what is on disk: the
// exact path when it exists, else the first case-insensitive match of each
// element, else the path unchanged.
std::string ResolveCase(const std::string& path);

// Path splitting. "a/b/name.ext": folder "a/b", name "name.ext", extension
// "ext", name without extension "name".
std::string ExtractDir(const std::string& path);
std::string StripDir(const std::string& path);
std::string ExtractExt(const std::string& path);
std::string StripExt(const std::string& path);  // drops the extension only
std::string StripAll(const std::string& path);  // folder and extension dropped

}  // namespace platform
