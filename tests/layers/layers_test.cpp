// The house layout, read from the source tree: includes point down the
// floors, only the platform talks to the system, SDL, OpenGL and the
// decoders, and the libraries below the screen reach nothing above them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Which library each of the sources below the game belongs to, as the build
// groups them: {"bvsim", "src/levels/level_set.cpp"}, ...
const std::pair<const char*, const char*> kLibrarySources[] = {
#include "library_sources.inc"
};

// The floors, lowest first; a file may include from its own floor and below.
const std::map<std::string, int> kFloors = {
    {"platform", 0}, {"core", 1},  {"levels", 2}, {"media", 2},   {"cave", 3},
    {"creatures", 3}, {"ui", 4},   {"game", 5},   {"editor", 6}, {"startup", 7},
};

// Headers of the screen, sound and system libraries, and of the system
// itself, that only the platform may include.
bool IsPlatformOnlyHeader(const std::string& header) {
  static const char* const kPrefixes[] = {"SDL", "GL/",    "png",     "zlib.h", "vorbis/",
                                          "ogg/", "X11/",  "sys/",    "unistd.h", "fcntl.h",
                                          "dirent.h", "pwd.h", "dlfcn.h", "signal.h", "poll.h"};
  for (const char* prefix : kPrefixes)
    if (header.rfind(prefix, 0) == 0) return true;
  return false;
}

// Headers that no code of the libraries below the screen may reach.
bool IsScreenOrSoundHeader(const std::string& header) {
  static const char* const kPrefixes[] = {"SDL", "GL/", "vorbis/", "ogg/", "X11/"};
  for (const char* prefix : kPrefixes)
    if (header.rfind(prefix, 0) == 0) return true;
  return false;
}

// Calls of the system and the C library that only the platform makes.
const std::set<std::string> kRawCalls = {
    "open",    "openat",   "creat",   "read",     "write",   "close",    "stat",
    "lstat",   "fstat",    "access",  "getenv",   "secure_getenv", "setenv", "unsetenv",
    "putenv",  "unlink",   "rename",  "mkdir",    "rmdir",   "opendir",  "readdir",
    "closedir", "chmod",   "chown",   "chdir",    "getcwd",  "readlink", "symlink",
    "truncate", "ftruncate", "fsync", "umask",    "fopen",   "freopen",  "fwrite",
    "fputs",   "fputc",    "fprintf", "printf",   "puts",    "perror",   "system",
    "popen",   "fork",     "execv",   "execvp",   "exit",    "_exit",    "abort",
    "nanosleep", "usleep", "sleep",   "clock_gettime", "gettimeofday",
};

struct Include {
  int line;
  std::string name;
  bool quoted;
};

std::vector<Include> Includes(const std::string& text) {
  std::vector<Include> out;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') continue;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
    i = line.find_first_of("\"<", i + 7);
    if (i == std::string::npos) continue;
    const char close = line[i] == '"' ? '"' : '>';
    const size_t end = line.find(close, i + 1);
    if (end == std::string::npos) continue;
    out.push_back({n, line.substr(i + 1, end - i - 1), close == '"'});
  }
  return out;
}

// The code with comments, string and character literals and preprocessor
// lines blanked out; line breaks are kept.
std::string CodeOnly(const std::string& text) {
  std::string out = text;
  enum { kCode, kLineComment, kBlockComment, kString, kChar, kDirective } state = kCode;
  bool lineStart = true;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\n') {
      if (state == kLineComment || (state == kDirective && (i == 0 || text[i - 1] != '\\')))
        state = kCode;
      lineStart = true;
      continue;
    }
    switch (state) {
      case kCode:
        if (lineStart && c == '#') {
          state = kDirective;
        } else if (c == '/' && next == '/') {
          state = kLineComment;
        } else if (c == '/' && next == '*') {
          state = kBlockComment;
          out[i + 1] = ' ';
          ++i;
        } else if (c == '"') {
          state = kString;
        } else if (c == '\'') {
          state = kChar;
        } else {
          if (c != ' ' && c != '\t') lineStart = false;
          continue;
        }
        out[i] = ' ';
        lineStart = false;
        break;
      case kString:
      case kChar:
        if (c == '\\') {
          out[i] = ' ';
          if (i + 1 < out.size() && next != '\n') out[++i] = ' ';
          continue;
        }
        if (c == (state == kString ? '"' : '\'')) state = kCode;
        out[i] = ' ';
        break;
      case kBlockComment:
        if (c == '*' && next == '/') {
          state = kCode;
          out[i + 1] = ' ';
          out[i] = ' ';
          ++i;
        } else {
          out[i] = ' ';
        }
        break;
      case kLineComment:
      case kDirective:
        out[i] = ' ';
        break;
    }
  }
  return out;
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Calls of kRawCalls in code: unqualified, global (::open) or std::; member
// calls and names of other namespaces are not theirs. Also the standard
// streams. Each finding is "line: name".
std::vector<std::string> RawCalls(const std::string& text) {
  const std::string code = CodeOnly(text);
  std::vector<std::string> found;
  int line = 1;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\n') {
      ++line;
      continue;
    }
    if (!IsWordChar(code[i]) || (i > 0 && IsWordChar(code[i - 1]))) continue;
    size_t end = i;
    while (end < code.size() && IsWordChar(code[end])) ++end;
    const std::string word = code.substr(i, end - i);
    size_t after = end;
    while (after < code.size() && (code[after] == ' ' || code[after] == '\t')) ++after;
    // What stands before the name: a member access, or a qualifier.
    size_t before = i;
    while (before > 0 && (code[before - 1] == ' ' || code[before - 1] == '\t')) --before;
    std::string qualifier;
    bool member = false, qualified = false;
    if (before >= 1 && code[before - 1] == '.') member = true;
    if (before >= 2 && code[before - 2] == '-' && code[before - 1] == '>') member = true;
    if (before >= 2 && code[before - 2] == ':' && code[before - 1] == ':') {
      qualified = true;
      size_t q = before - 2;
      while (q > 0 && (code[q - 1] == ' ' || code[q - 1] == '\t')) --q;
      size_t qEnd = q;
      while (q > 0 && IsWordChar(code[q - 1])) --q;
      qualifier = code.substr(q, qEnd - q);
    }
    const bool systemName = !qualified || qualifier.empty() || qualifier == "std";
    if (qualifier == "std" && (word == "cout" || word == "cerr" || word == "clog")) {
      found.push_back(std::to_string(line) + ": std::" + word);
    } else if (!member && systemName && after < code.size() && code[after] == '(' &&
               kRawCalls.count(word) != 0) {
      found.push_back(std::to_string(line) + ": " + word);
    }
    i = end - 1;
  }
  return found;
}

// The floor of a path "folder/..." below src/; -1 for a folder with none.
int FloorOf(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return -1;
  const auto it = kFloors.find(path.substr(0, slash));
  return it == kFloors.end() ? -1 : it->second;
}

// Why an include of `header` from `file` (both below src/) breaks the
// floors; "" when it does not.
std::string FloorProblem(const std::string& file, const Include& include) {
  const int own = FloorOf(file);
  if (own < 0) return "a folder without a floor";
  if (!include.quoted) {
    if (own != 0 && IsPlatformOnlyHeader(include.name)) return "<" + include.name + "> outside src/platform";
    return "";
  }
  if (include.name.find('/') == std::string::npos)
    return own == 0 ? "" : "\"" + include.name + "\" without its folder";
  const int target = FloorOf(include.name);
  if (target < 0) return "\"" + include.name + "\" in a folder without a floor";
  if (target > own) return "\"" + include.name + "\" points up";
  return "";
}

std::string SourceRoot() {
  const char* dir = std::getenv("BV_SOURCE_DIR");
  return std::string(dir && *dir ? dir : BV_SOURCE_DIR) + "/src/";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every header and source below src/, as "folder/name".
std::vector<std::string> SourceFiles() {
  std::vector<std::string> files;
  const std::string root = SourceRoot();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    files.push_back(fs::relative(entry.path(), root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Report(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& p : problems) text += "  " + p + "\n";
  return text;
}

TEST(LayersChecks, FindWhatTheyAreFor) {
  struct FloorCase {
    const char* file;
    Include include;
    bool broken;
  } floorCases[] = {
      {"game/main_loop.cpp", {1, "startup/config.h", true}, true},
      {"media/media_loader.cpp", {1, "game/main_loop.h", true}, true},
      {"levels/profile.h", {1, "media/controls.h", true}, false},  // same floor
      {"cave/player.cpp", {1, "creatures/gem.h", true}, false},
      {"startup/main.cpp", {1, "editor/editor.h", true}, false},
      {"core/paths.cpp", {1, "platform/files.h", true}, false},
      {"cave/player.cpp", {1, "player.h", true}, true},
      {"cave/player.cpp", {1, "tools/x.h", true}, true},
      {"media/music.cpp", {1, "SDL.h", false}, true},
      {"core/debug_log.cpp", {1, "unistd.h", false}, true},
      {"platform/files.cpp", {1, "unistd.h", false}, false},
      {"platform/draw.cpp", {1, "font8x16.inc", true}, false},
      {"cave/player.cpp", {1, "cstdio", false}, false},
  };
  for (const FloorCase& c : floorCases)
    EXPECT_EQ(!FloorProblem(c.file, c.include).empty(), c.broken) << c.file << " " << c.include.name;

  struct CallCase {
    const char* code;
    size_t found;
  } callCases[] = {
      {"int fd = ::open(p, O_RDONLY);", 1},
      {"const char* v = std::getenv(\"X\");", 1},
      {"  write (fd, p, n);\n  close(fd);", 2},
      {"std::cerr << x;", 1},
      {"file->Close(); out.write(p, n); s->open();", 0},
      {"platform::DeleteFile(p); my::open(p);", 0},
      {"// open(p) in a comment\n/* stat(p) */ LogLine(\"exit(1)\");", 0},
      {"char c = '\"'; getenv(\"A\");", 1},
      {"#define CALL open(p)\nint opened(int);", 0},
      {"std::snprintf(b, n, \"%d\", 1); std::remove(v.begin(), v.end(), 0);", 0},
  };
  for (const CallCase& c : callCases) EXPECT_EQ(RawCalls(c.code).size(), c.found) << c.code;
}

TEST(Layers, IncludesPointDownAndSystemHeadersStayInThePlatform) {
  std::vector<std::string> problems;
  const std::vector<std::string> files = SourceFiles();
  ASSERT_FALSE(files.empty()) << SourceRoot();
  for (const std::string& file : files) {
    for (const Include& include : Includes(ReadAll(SourceRoot() + file))) {
      const std::string why = FloorProblem(file, include);
      if (!why.empty()) problems.push_back(file + ":" + std::to_string(include.line) + ": " + why);
    }
  }
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST(Layers, OnlyThePlatformCallsTheSystem) {
  std::vector<std::string> problems;
  for (const std::string& file : SourceFiles()) {
    if (FloorOf(file) == 0) continue;
    for (const std::string& call : RawCalls(ReadAll(SourceRoot() + file)))
      problems.push_back(file + ":" + call);
  }
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

// Every header a source of bvbase, bvcore or bvsim reaches, directly or
// through other headers, belongs to that library or one below it, and none
// brings in a screen or sound library.
TEST(Layers, LibrariesBelowTheScreenReachNothingAboveThem) {
  std::set<std::string> baseHeaders;
  for (const auto& [library, source] : kLibrarySources) {
    if (std::string(library) != "bvbase") continue;
    std::string header = std::string(source).substr(4);  // without "src/"
    header.replace(header.size() - 4, 4, ".h");
    baseHeaders.insert(header);
  }
  ASSERT_TRUE(baseHeaders.count("platform/files.h"));
  // The headers of each library's own sources.
  std::map<std::string, std::set<std::string>> ownHeaders;
  for (const auto& [library, source] : kLibrarySources) {
    std::string header = std::string(source).substr(4);
    header.replace(header.size() - 4, 4, ".h");
    ownHeaders[library].insert(header);
  }
  auto allowed = [&](const std::string& library, const std::string& header) {
    if (baseHeaders.count(header) || ownHeaders[library].count(header)) return true;
    if (library == "bvbase") return false;
    if (header.rfind("core/", 0) == 0) return true;
    if (library == "bvcore") return false;
    return header == "levels/level_set.h" || header.rfind("cave/", 0) == 0 ||
           header.rfind("creatures/", 0) == 0;
  };

  std::vector<std::string> problems;
  size_t sources = 0;
  for (const auto& [libraryName, source] : kLibrarySources) {
    const std::string library = libraryName;
    ++sources;
    std::vector<std::string> pending = {std::string(source).substr(4)};
    std::set<std::string> seen(pending.begin(), pending.end());
    while (!pending.empty()) {
      const std::string file = pending.back();
      pending.pop_back();
      const std::string text = ReadAll(SourceRoot() + file);
      if (text.empty() && !fs::exists(SourceRoot() + file)) continue;  // generated
      for (const Include& include : Includes(text)) {
        const std::string where = library + ": " + file + ":" + std::to_string(include.line);
        if (!include.quoted) {
          if (IsScreenOrSoundHeader(include.name)) problems.push_back(where + ": <" + include.name + ">");
          continue;
        }
        if (include.name.find('/') == std::string::npos) continue;
        if (!allowed(library, include.name)) {
          problems.push_back(where + ": \"" + include.name + "\"");
          continue;
        }
        if (seen.insert(include.name).second) pending.push_back(include.name);
      }
    }
  }
  EXPECT_GT(sources, 0u);
  EXPECT_TRUE(problems.empty()) << Report(problems);
}

}  // namespace
