// The house layout, read from the source tree: includes point down the
// floors and run no circle within a floor (neither between its folders nor
// between its modules), only the platform talks to the system, SDL, OpenGL
// and the decoders, and the libraries below the screen reach nothing above
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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
// The cave's record and the hero's (cave/) lie below the creatures, and
// what coordinates them all (sim/) above.
const std::map<std::string, int> kFloors = {
    {"platform", 0}, {"core", 1},      {"levels", 2}, {"media", 2}, {"cave", 3}, {"creatures", 4},
    {"sim", 5},      {"ui", 6},        {"game", 7},   {"editor", 8}, {"startup", 9},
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

// The module of a file below src/: its folder and name without the
// extension, where a "_draw" source without a header of that name belongs
// to the module it draws ("cave/tile_anims_draw.cpp" is "cave/tile_anims").
std::string ModuleOf(const std::string& path, const std::set<std::string>& headers) {
  std::string stem = path.substr(0, path.rfind('.'));
  const std::string draw = "_draw";
  if (stem.size() > draw.size() && stem.compare(stem.size() - draw.size(), draw.size(), draw) == 0 &&
      headers.count(stem + ".h") == 0)
    stem.erase(stem.size() - draw.size());
  return stem;
}

using Graph = std::map<std::string, std::set<std::string>>;

// The circles of a graph (Tarjan's strongly connected components with more
// than one member), each as its members in order.
std::vector<std::vector<std::string>> Circles(const Graph& graph) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> circles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    const auto edges = graph.find(v);
    if (edges != graph.end()) {
      for (const std::string& w : edges->second) {
        if (index.count(w) == 0) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w) != 0) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> members;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      members.push_back(w);
    } while (w != v);
    if (members.size() > 1) {
      std::sort(members.begin(), members.end());
      circles.push_back(members);
    }
  };
  for (const auto& [v, edges] : graph)
    if (index.count(v) == 0) visit(v);
  std::sort(circles.begin(), circles.end());
  return circles;
}

// The includes between two modules of one floor, and between two folders
// of one floor, as graphs; `includes` maps each file below src/ to the
// headers it includes.
void FloorGraphs(const std::map<std::string, std::vector<std::string>>& includes, Graph& modules,
                 Graph& folders) {
  std::set<std::string> headers;
  for (const auto& [file, names] : includes)
    if (file.size() > 2 && file.compare(file.size() - 2, 2, ".h") == 0) headers.insert(file);
  for (const auto& [file, names] : includes) {
    const int floor = FloorOf(file);
    const std::string from = ModuleOf(file, headers);
    for (const std::string& name : names) {
      if (name.find('/') == std::string::npos || FloorOf(name) != floor || floor < 0) continue;
      const std::string to = ModuleOf(name, headers);
      if (to != from) modules[from].insert(to);
      const std::string a = file.substr(0, file.find('/')), b = name.substr(0, name.find('/'));
      if (a != b) folders[a].insert(b);
    }
  }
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
      {"cave/player.cpp", {1, "creatures/gem.h", true}, true},
      {"creatures/gem.cpp", {1, "cave/game_level.h", true}, false},
      {"sim/hero_tick.cpp", {1, "creatures/boulder.h", true}, false},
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

  const std::set<std::string> headers = {"editor/edit_draw.h", "cave/tile_anims.h"};
  EXPECT_EQ(ModuleOf("cave/tile_anims_draw.cpp", headers), "cave/tile_anims");
  EXPECT_EQ(ModuleOf("editor/edit_draw.cpp", headers), "editor/edit_draw");
  EXPECT_EQ(ModuleOf("cave/tile_anims.h", headers), "cave/tile_anims");

  // A pair that includes both ways, a three-module circle, a folder pair on
  // one floor, and includes that point down or stay in their module.
  const std::map<std::string, std::vector<std::string>> tree = {
      {"game/a.cpp", {"game/b.h"}},
      {"game/b.cpp", {"game/a.h", "game/b.h", "core/x.h"}},
      {"ui/p.cpp", {"ui/q.h"}},
      {"ui/q.cpp", {"ui/r.h"}},
      {"ui/r.cpp", {"ui/p.h"}},
      {"levels/l.cpp", {"media/m.h"}},
      {"media/n.cpp", {"levels/k.h"}},
      {"core/x.cpp", {"core/x.h", "platform/files.h"}},
      {"editor/e.cpp", {"editor/f.h"}},
  };
  Graph modules, folders;
  FloorGraphs(tree, modules, folders);
  const std::vector<std::vector<std::string>> moduleCircles = {
      {"game/a", "game/b"}, {"ui/p", "ui/q", "ui/r"}};
  EXPECT_EQ(Circles(modules), moduleCircles);
  const std::vector<std::vector<std::string>> folderCircles = {{"levels", "media"}};
  EXPECT_EQ(Circles(folders), folderCircles);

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

TEST(Layers, NoFloorIncludesItselfInACircle) {
  std::map<std::string, std::vector<std::string>> includes;
  for (const std::string& file : SourceFiles())
    for (const Include& include : Includes(ReadAll(SourceRoot() + file)))
      if (include.quoted) includes[file].push_back(include.name);
  Graph modules, folders;
  FloorGraphs(includes, modules, folders);
  std::vector<std::string> problems;
  for (const Graph* graph : {&folders, &modules}) {
    for (const std::vector<std::string>& circle : Circles(*graph)) {
      std::string text = graph == &folders ? "folders" : "modules";
      for (const std::string& member : circle) text += " " + member;
      problems.push_back(text);
    }
  }
  EXPECT_TRUE(problems.empty()) << "includes run in a circle among\n" << Report(problems);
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
           header.rfind("creatures/", 0) == 0 || header.rfind("sim/", 0) == 0;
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
