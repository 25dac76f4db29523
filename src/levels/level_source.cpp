#include "levels/level_source.h"

#include <map>
#include <sstream>

#include "platform/files.h"

namespace {

// Cell codes by legend character; walls are handled separately.
const std::map<char, int> kLegend = {
    {'.', 0},  {':', 2},  {'*', 1},  {'O', 3},  {'e', 4},  {'1', 6},  {'2', 7},  {'3', 8},
    {'4', 9},  {'a', 10}, {'b', 11}, {'c', 12}, {'d', 13}, {'T', 14}, {'C', 15}, {'^', 17},
    {'>', 18}, {'v', 19}, {'<', 20}, {'g', 21}, {'X', 22}, {'H', 23}, {'D', 24}, {'s', 26},
    {'t', 27}, {'h', 28}, {'_', 30}, {'M', 31}, {'E', 32}, {'k', 34}, {'G', 36}, {'S', 37},
    {'R', 38}, {'N', 39}, {'Q', 40}, {'5', 41}, {'6', 42}, {'7', 43}, {'8', 44}, {'9', 45},
    {'@', 104}, {'p', 105},
};

// Wall families with sixteen pieces: the first code of their plain style.
const std::map<char, int> kWallBase = {{'#', 56}, {'=', 88}, {'&', 72}};
// The metal plates ('%') have ten pieces: the fill, the four corners, the
// single block, the column ends and the bar ends. Their codes by piece; -1
// where the family has no such piece (edges and middles).
constexpr char kMetal = '%';
constexpr int kMetalCodes[16] = {46, 47, 48, 49, 50, -1, -1, -1, -1, 51, 52, 53, 54, 55, -1, -1};

// The piece of a sixteen-piece wall by which neighbours are wall too.
int WallPiece(bool up, bool right, bool down, bool left) {
  static const int pieces[16] = {
      // index: up | right << 1 | down << 2 | left << 3
      9,   // none: single block
      12,  // up: column bottom
      13,  // right: bar left end
      4,   // up right: bottom-left corner
      10,  // down: column top
      14,  // up down: column middle
      1,   // right down: top-left corner
      8,   // up right down: left edge
      11,  // left: bar right end
      3,   // up left: bottom-right corner
      15,  // right left: bar middle
      7,   // up right left: bottom edge
      2,   // down left: top-right corner
      6,   // up down left: right edge
      5,   // right down left: top edge
      0,   // all: fill
  };
  return pieces[(up ? 1 : 0) | (right ? 2 : 0) | (down ? 4 : 0) | (left ? 8 : 0)];
}

// A source's errors are kept up to this many, then one line says that more
// were left out: a broken file of any size costs a few kilobytes of them.
constexpr size_t kMaxErrors = 100;

struct Reader {
  std::string file;
  int line = 0;
  bool checks = true;
  std::vector<std::string> errors;
  void Error(const std::string& what) {
    if (errors.size() > kMaxErrors) return;
    errors.push_back(file + ":" + std::to_string(line) + ": " +
                     (errors.size() < kMaxErrors ? what : "too many errors, the rest left out"));
  }
};

bool ReadInts(std::istringstream& in, int* out, int n) {
  for (int i = 0; i < n; ++i) {
    if (!(in >> out[i])) return false;
  }
  std::string rest;
  return !(in >> rest);
}

void BuildMap(Reader& src, TLevel& lv, const std::vector<std::string>& rows) {
  lv.height = int(rows.size());
  lv.width = rows.empty() ? 0 : int(rows[0].size());
  if (lv.width < 1 || lv.width > kLevelMaxSize || lv.height < 1 || lv.height > kLevelMaxSize) {
    src.Error("a level is 1 to 64 cells wide and high");
    lv.width = lv.height = 0;
    return;
  }
  auto at = [&](int x, int y) -> char {
    if (x < 0 || y < 0 || y >= lv.height || x >= int(rows[size_t(y)].size())) return '\0';
    return rows[size_t(y)][size_t(x)];
  };
  int heroes = 0, exits = 0;
  for (int y = 0; y < lv.height; ++y) {
    if (int(rows[size_t(y)].size()) != lv.width)
      src.Error("map row " + std::to_string(y) + " differs in width");
    for (int x = 0; x < lv.width && x < int(rows[size_t(y)].size()); ++x) {
      const char c = at(x, y);
      auto same = [&](int nx, int ny) {
        if (nx < 0 || ny < 0 || nx >= lv.width || ny >= lv.height) return true;
        return at(nx, ny) == c;
      };
      if (auto wall = kWallBase.find(c); wall != kWallBase.end()) {
        lv.map[x][y] =
            wall->second + WallPiece(same(x, y - 1), same(x + 1, y), same(x, y + 1), same(x - 1, y));
      } else if (c == kMetal) {
        // The edge of the level does not count here: plates stand alone.
        auto plate = [&](int nx, int ny) { return at(nx, ny) == c; };
        const int code =
            kMetalCodes[WallPiece(plate(x, y - 1), plate(x + 1, y), plate(x, y + 1), plate(x - 1, y))];
        if (code < 0) {
          src.Error("metal plates at (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") need an edge or middle piece the family lacks: use single blocks, pairs "
                    "and 2 x 2 blocks");
        }
        lv.map[x][y] = code < 0 ? 46 : code;
      } else if (auto code = kLegend.find(c); code != kLegend.end()) {
        lv.map[x][y] = code->second;
        heroes += code->second == 104;
        exits += code->second == 32;
      } else {
        src.Error(std::string("unknown cell character '") + c + "'");
      }
    }
  }
  if (!src.checks) return;
  if (heroes != 1) src.Error("a level needs exactly one hero start '@'");
  if (exits != 1) src.Error("a level needs exactly one exit 'E'");
}

void CheckLinks(Reader& src, const TLevel& lv) {
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < lv.width && y < lv.height; };
  auto checkRows = [&](const int rows[][4], int n, int code, const char* what) {
    for (int r = 0; r < n; ++r) {
      const int* row = rows[r];
      if (!inside(row[0], row[1]) || !inside(row[2], row[3])) {
        src.Error(std::string(what) + " " + std::to_string(r) + " lies outside the level");
        continue;
      }
      if (lv.map[row[0]][row[1]] != code)
        src.Error(std::string(what) + " " + std::to_string(r) + " is not on its cell");
      for (int q = 0; q < r; ++q) {
        if (rows[q][0] == row[0] && rows[q][1] == row[1])
          src.Error(std::string(what) + " cell linked twice");
      }
    }
  };
  checkRows(lv.trans, lv.numTrans, 14, "transporter");
  checkRows(lv.pads, lv.numPads, 30, "pad");
  // A destination the hero can survive, as the editor judges it: not a
  // wall, gloop, a skull or the exit, unless a pad blows that cell up first.
  // (A boulder, egg, safe, cage, door or gate there must be cleared first.)
  for (int r = 0; r < lv.numTrans; ++r) {
    const int dx = lv.trans[r][2], dy = lv.trans[r][3];
    if (!inside(dx, dy)) continue;
    const int dest = lv.map[dx][dy];
    if (dest != 21 && dest != 22 && dest != 32 && (dest < 46 || dest > 103)) continue;
    bool bombed = false;
    for (int p = 0; p < lv.numPads; ++p) bombed |= lv.pads[p][2] == dx && lv.pads[p][3] == dy;
    if (!bombed) {
      src.Error("transporter " + std::to_string(r) +
                " sends the hero into a wall, gloop, a skull or the exit");
    }
  }
  // Every transporter and pad cell needs its record.
  for (int y = 0; y < lv.height; ++y) {
    for (int x = 0; x < lv.width; ++x) {
      const int code = lv.map[x][y];
      if (code != 14 && code != 30) continue;
      const auto& rows = code == 14 ? lv.trans : lv.pads;
      const int n = code == 14 ? lv.numTrans : lv.numPads;
      bool found = false;
      for (int r = 0; r < n; ++r) found |= rows[r][0] == x && rows[r][1] == y;
      if (!found)
        src.Error("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") has no link");
    }
  }
}

}  // namespace

LevelSource ParseLevelSource(const std::string& textIn, const std::string& fileName,
                             bool contentChecks) {
  Reader src;
  src.file = fileName;
  src.checks = contentChecks;
  auto set = std::make_shared<TLevelSet>();
  set->ResetScores();
  std::shared_ptr<TLevel> lv;
  std::vector<std::string> rows;
  std::vector<std::string> names;
  bool inMap = false, mapDone = false;
  auto finish = [&]() {
    if (!lv) return;
    if (!mapDone) src.Error("a level needs a map");
    if (contentChecks) {
      CheckLinks(src, *lv);
      if (lv->version < 2049 || lv->version > 32000) src.Error("version must be 2049 to 32000");
      if (lv->timeLimit < 1) src.Error("a level needs a time limit");
    }
    set->levels.push_back(lv);
  };
  // A text editor may begin the file with a UTF-8 byte-order mark.
  static const std::string kByteOrderMark = "\xEF\xBB\xBF";
  const bool marked = textIn.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
  std::istringstream in(marked ? textIn.substr(kByteOrderMark.size()) : textIn);
  std::string text;
  while (std::getline(in, text)) {
    ++src.line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (inMap) {
      if (text == "end") {
        inMap = false;
        mapDone = true;
        BuildMap(src, *lv, rows);
      } else {
        rows.push_back(text);
        if (rows.size() > size_t(kLevelMaxSize) + 1) {
          src.Error("a level is 1 to 64 cells wide and high");
          inMap = false;
        }
      }
      continue;
    }
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string key;
    words >> key;
    std::string rest;
    std::getline(words >> std::ws, rest);
    std::istringstream args(rest);
    int v[4] = {};
    if (key == "title") {
      if (rest.size() > size_t(kTitleChars)) src.Error("title too long");
      set->title = rest;
    } else if (key == "creator") {
      if (rest.size() > size_t(kCreatorChars)) src.Error("creator too long");
      set->creator = rest;
    } else if (key == "level") {
      finish();
      names.push_back(rest);
      lv = std::make_shared<TLevel>();
      rows.clear();
      mapDone = false;
    } else if (!lv) {
      src.Error("'" + key + "' before the first level");
    } else if (key == "map") {
      inMap = true;
      rows.clear();
    } else if (key == "trans" || key == "pad") {
      int& n = key == "trans" ? lv->numTrans : lv->numPads;
      if (!ReadInts(args, v, 4)) {
        src.Error(key + " takes four numbers");
      } else if (n >= kLevelMaxLinks) {
        src.Error("too many " + key + " records");
      } else if (v[0] < 0 || v[0] > 255 || v[1] < 0 || v[1] > 255 || v[2] < 0 || v[2] > 255 ||
                 v[3] < 0 || v[3] > 255) {
        src.Error(key + " coordinates are 0 to 255");
      } else {
        int* row = key == "trans" ? lv->trans[n] : lv->pads[n];
        for (int k = 0; k < 4; ++k) row[k] = v[k];
        ++n;
      }
    } else {
      // Each setting with the largest value its field in the file holds.
      struct Field {
        int TLevel::*member;
        int top;
      };
      static const std::map<std::string, Field> fields = {
          {"time", {&TLevel::timeLimit, 65535}},     {"gloop", {&TLevel::gloopSpeed, 255}},
          {"door", {&TLevel::doorDelay, 255}},       {"monster", {&TLevel::monsterDelay, 255}},
          {"difficulty", {&TLevel::difficulty, 99}}, {"version", {&TLevel::version, 65535}},
      };
      auto field = fields.find(key);
      if (field == fields.end()) {
        src.Error("unknown line '" + key + "'");
      } else if (!ReadInts(args, v, 1) || v[0] < 0 || v[0] > field->second.top) {
        src.Error(key + " takes one number from 0 to " + std::to_string(field->second.top));
      } else {
        (*lv).*(field->second.member) = v[0];
      }
    }
  }
  if (inMap) src.Error("map without 'end'");
  finish();
  set->numLevels = int(set->levels.size());
  if (set->numLevels < 1 || set->numLevels > kSetMaxLevels) src.Error("a set holds 1 to 100 levels");
  LevelSource out;
  out.errors = std::move(src.errors);
  if (out.errors.empty()) {
    out.set = std::move(set);
    out.names = std::move(names);
  }
  return out;
}

LevelSource ReadLevelSource(const std::string& path, bool contentChecks) {
  std::unique_ptr<platform::Bank> bank = platform::LoadBank(path, 16u << 20);
  if (!bank) {
    LevelSource out;
    out.errors.push_back(path + ": cannot be read");
    return out;
  }
  const std::string text(reinterpret_cast<const char*>(bank->Data()), bank->Size());
  return ParseLevelSource(text, path, contentChecks);
}
