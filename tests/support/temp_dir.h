// Small helpers shared by the test programs: a temporary folder that removes
// itself, whole-file reading and writing, and running a check without root's
// privileges so that permission errors really happen.
#pragma once
#include <functional>
#include <string>

namespace bvtest {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when
// the object goes. Mode 0755 so that an unprivileged child can reach it.
class TempDir {
 public:
  explicit TempDir(const std::string& tag = "bvtest");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + name.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Creates or replaces a file; false on failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Permission bits (mode & 07777) of a path, not following a final symbolic
// link; -1 when missing.
int ModeOf(const std::string& path);

// Runs `check` where file permissions apply: in a child process switched to
// the user "nobody" when the tests run as root, else in this process.
// Returns what `check` returned (false when the child could not be run or
// had not ended after a minute, when it is killed).
bool RunUnprivileged(const std::function<bool()>& check);

}  // namespace bvtest
