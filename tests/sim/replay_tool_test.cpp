// The replay tool from outside: its outcomes, its recording and its refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/replay.h"

namespace {

namespace fs = std::filesystem;

// Runs the command line tools as separate processes and judges them by exit status, standard
// output and standard error. A test writes its input files into a folder of its own, builds an
// argument list and gets a ToolRun back from Replay or Run. The checks then look for parts of the
// printed result, or compare whole outputs where two runs must be the same. One test calls
// RunReplay directly instead, because it needs the callback that takes trace lines.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

class ReplayTool : public ::testing::Test {
 protected:
  // The process number and the test name keep tests that run at the same time out of each other's
  // folders. Write and Run need the folder to exist already.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("bv_replay_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir / name;
    // The unnamed stream is closed at the end of this statement, so the bytes are on file before a
    // tool is started to read them. Binary mode keeps them as given.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Makes one shell word of any text without NUL bytes. A quote inside closes the word, adds an
  // escaped quote and opens it again, so it's becomes 'it'\''s'. Without this the shell would take
  // <DEMO> for redirections.
  static std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  ToolRun Replay(const std::vector<std::string>& args) {
    return Run(std::string(BV_BINARY_DIR) + "/bvreplay", args);
  }
  ToolRun Run(const std::string& tool, const std::vector<std::string>& args) {
    std::string cmd = Quote(tool);
    for (const std::string& a : args) cmd.append(" ").append(Quote(a));
    // The redirection signs stay outside the quotes so that the shell acts on them. Both files are
    // overwritten by the next run, which is why their text is copied into the result.
    cmd += " >" + Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string());
    ToolRun r;
    const int raw = std::system(cmd.c_str());
    // The value from system() is a wait status, not an exit code. A tool ended by a signal gives
    // -1, which no expected status matches.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Read(dir / "out");
    r.err = Read(dir / "err");
    return r;
  }
  // The rows must end with a line break, since "end" follows them directly. A second call in the
  // same test replaces the first cave.
  std::string Cave(const std::string& rows, int time = 100) {
    return Write("cave.lvl", "level Test\ntime " + std::to_string(time) + "\nmap\n" + rows + "end\n");
  }
  fs::path dir;
};

// A plain text search, so the parts looked for must be spelled as the tool prints them, with no
// space after the colon.
bool Has(const std::string& json, const std::string& part) {
  return json.find(part) != std::string::npos;
}

TEST_F(ReplayTool, Outcomes) {
  struct Case {
    std::string rows;
    int time;
    std::vector<std::string> extra;
    std::vector<std::string> expect;
  };
  // The third and fourth cases play the same cave: left alone it times out at tick 200, and
  // stopped at tick 50 it is still running with an mTime of 150.
  const Case cases[] = {
      {"@.E\n", 100, {"--moves-text", "N1 R2"}, {"\"outcome\":\"completed\"", "\"ticks\":66"}},
      {"@X\n", 100, {"--moves-text", "R1"}, {"\"outcome\":\"died\"", "\"ticks\":33", "\"lives\":2"}},
      {"@.\n", 1, {}, {"\"outcome\":\"timeout\"", "\"ticks\":200", "\"dying\":2"}},
      {"@.\n", 1, {"--ticks", "50"}, {"\"outcome\":\"running\"", "\"ticks\":50", "\"mTime\":150"}},
      {"@:\n", 100, {"--moves-text", "R1", "--ticks", "40"},
       {"\"score\":5001", "\"occupancy\":[[0,104]]", "\"items\":[[0,0]]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    std::vector<std::string> args = {Cave(c.rows, c.time), "1", "--square-masks"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ToolRun r = Replay(args);
    // Death and timeout are results too, so the tool ends with 0 for them as well.
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& part : c.expect) EXPECT_TRUE(Has(r.out, part)) << part << "\n" << r.out;
  }
}

TEST_F(ReplayTool, TheDemoRecordingPlaysTheDemoToItsEnd) {
  const ToolRun r = Replay({"<DEMO>", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "\"outcome\":\"completed\"")) << r.out;
  EXPECT_TRUE(Has(r.out, "\"dying\":0")) << r.out;
  EXPECT_TRUE(Has(r.out, "\"numTasks\":0")) << r.out;
  // The same recording given as a file plays the same game.
  const ToolRun again = Replay({"<DEMO>", "1", "--moves",
                            std::string(BV_DATA_DIR) + "Levels/Trainers/Demo.dat"});
  EXPECT_EQ(again.out, r.out);
}

TEST_F(ReplayTool, RecordedDecisionsReplayTheSameRun) {
  const std::string cave = Cave("@:*:.\n::::#\n*...E\n");
  const std::string rec = (dir / "moves.dat").string();
  const ToolRun first = Replay({cave, "1", "--moves-text", "R3 D2 L1 N20 R1 L3 R9", "--record", rec});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(Has(first.out, "\"outcome\":\"completed\""));
  const ToolRun second = Replay({cave, "1", "--moves", rec});
  EXPECT_EQ(second.out, first.out);
  // --trace writes one line a tick beside the result.
  const ToolRun traced = Replay({cave, "1", "--moves", rec, "--trace"});
  EXPECT_EQ(traced.out, first.out);
  // The key with its quotes and colon is 8 characters long, so the text starts at the number, and
  // stol stops at the first character after it.
  const std::string ticks = first.out.substr(first.out.find("\"ticks\":") + 8);
  EXPECT_EQ(std::count(traced.err.begin(), traced.err.end(), '\n'), std::stol(ticks));
}

// A trace handed to its reader line by line keeps nothing for the end, so a
// run of millions of ticks costs no memory for it; the lines are the same.
TEST(ReplayTrace, AStreamedTraceKeepsNoLine) {
  ReplayOptions o;
  o.sourceText = "level T\ntime 100\nmap\n@.E\nend\n";
  o.movesText = "N1 R2";
  o.haveMovesText = true;
  o.squareMasks = true;
  o.trace = true;
  // With no traceLine set, this run keeps its lines in the result; they are the reference for the
  // streamed run, which uses the same options plus the callback.
  ReplayResult kept;
  std::string error;
  ASSERT_TRUE(RunReplay(o, kept, error)) << error;
  std::vector<std::string> streamed;
  o.traceLine = [&](const std::string& line) { streamed.push_back(line); };
  ReplayResult result;
  ASSERT_TRUE(RunReplay(o, result, error)) << error;
  EXPECT_TRUE(result.trace.empty());
  EXPECT_EQ(streamed, kept.trace);
  EXPECT_EQ(streamed.size(), size_t(result.ticks));
}

// What the tools print of their input shows its control bytes escaped: an
// escape sequence in a hostile file never reaches the terminal.
TEST_F(ReplayTool, ToolsShowControlBytesOfTheirInputEscaped) {
  // The map row holds a real escape character, which makes the source invalid, so each tool that
  // reads it has to quote it in a message.
  const std::string source = Write("esc.lvl", "level A\ntime 9\nmap\n@\x1b[2JE\nend\n");
  const ToolRun replay = Replay({source, "1"});
  const ToolRun moves = Replay({Cave("@.E\n"), "1", "--moves-text", "R\x1b[2J"});
  const ToolRun compiled =
      Run(std::string(BV_BINARY_DIR) + "/tools/levelc/levelc", {source, (dir / "esc.BVXL").string()});
  const ToolRun pictured =
      Run(std::string(BV_BINARY_DIR) + "/bvlevelpic", {source, "1", (dir / "esc.png").string()});
  for (const ToolRun* r : {&replay, &moves, &compiled, &pictured}) {
    EXPECT_NE(r->status, 0);
    EXPECT_EQ(r->err.find('\x1b'), std::string::npos) << r->err;
    // The message must still show the byte, as the four visible characters \x1b, so dropping it
    // silently would fail too.
    EXPECT_NE(r->err.find("\\x1b"), std::string::npos) << r->err;
  }
}

TEST_F(ReplayTool, BadInputIsRefused) {
  const std::string cave = Cave("@.E\n");
  const std::string corrupt = Write("Broken.BVXL", std::string(200, 'x'));
  const std::string ragged = Write("ragged.dat", std::string(7, '\0'));
  const std::string badSource = Write("bad.lvl", "level A\nmap\n@?\nend\n");
  // Arguments are missing, files are absent or malformed, or values are wrong. The cave file holds
  // one level, so both 0 and 2 are refused as level numbers.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {cave},
      {(dir / "missing.BVXL").string(), "1"},
      {corrupt, "1"},
      {badSource, "1"},
      {cave, "0"},
      {cave, "2"},
      {cave, "one"},
      {cave, "1", "--moves", (dir / "missing.dat").string()},
      {cave, "1", "--moves", ragged},
      {cave, "1", "--moves-text", "R4 Q2"},
      {cave, "1", "--moves-text", "R0"},
      {cave, "1", "--ticks", "-5"},
      {cave, "1", "--seed", "x"},
      {cave, "1", "--bogus"},
      {cave, "1", "--moves"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    const ToolRun r = Replay(args);
    // A refusal has one form: status 2, nothing on standard output and a single line on standard
    // error that starts with the tool's name.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("bvreplay: ", 0), 0u) << r.err;
  }
}

}  // namespace
