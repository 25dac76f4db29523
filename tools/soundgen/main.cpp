// soundgen: writes the game's sound effects and tunes.
//   soundgen sfx <folder>                   the effects as WAV files
//   soundgen music <folder> <tune file>...  each tune as <name>.ogg
// Exits with 1 when anything cannot be read, rendered or written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "sound_files.h"
#include "tune.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMinimumTuneSeconds = 60.0;
constexpr float kOggQuality = 0.4f;

// Carries on after a failed file, so one run names every effect that could not be written. A
// folder that cannot be created throws nothing here, because create_directories gets an
// error_code; it shows up as failed writes instead.
int WriteEffects(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  int failures = 0;
  for (const SoundEffect& fx : MakeEffects()) {
    fs::path path = folder / fx.file;
    if (!soundfiles::WriteWav(path.string(), fx.samples)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

// Reads, renders and encodes one tune; the message is empty on success.
std::string MakeTune(const fs::path& source, const fs::path& folder) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return "cannot read " + source.string();
  std::stringstream text;
  text << in.rdbuf();
  Tune tune;
  tune.name = source.stem().string();
  std::string error;
  if (!ParseTune(text.str(), tune, error)) return source.string() + ": " + error;
  // This is the loop's own length, without the ringing tail that RenderTune folds back onto the
  // start.
  double seconds = tune.TotalSteps() * tune.StepSeconds();
  if (seconds < kMinimumTuneSeconds) {
    return source.string() + ": plays only " + std::to_string(seconds) + " seconds";
  }
  StereoLoop loop = RenderTune(tune);
  fs::path out = folder / (tune.name + ".ogg");
  if (!soundfiles::WriteOgg(out.string(), loop.left, loop.right, kOggQuality)) return "cannot write " + out.string();
  return {};
}

int WriteMusic(const fs::path& folder, const std::vector<fs::path>& sources) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // One slot per tune, sized before any thread starts. Each worker assigns only its own element
  // and the vector never grows meanwhile, so no lock is needed.
  std::vector<std::string> errors(sources.size());
  std::vector<std::thread> workers;
  for (size_t i = 0; i < sources.size(); ++i) {
    // The index is captured by value because the loop changes it while workers run. The references
    // stay valid since all threads are joined before this function returns.
    workers.emplace_back([&, i] { errors[i] = MakeTune(sources[i], folder); });
  }
  for (std::thread& t : workers) t.join();
  int failures = 0;
  // Messages are printed after the joins, in command-line order, whichever worker finished first.
  for (const std::string& e : errors) {
    if (!e.empty()) {
      std::fprintf(stderr, "soundgen: %s\n", e.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "sfx") return WriteEffects(args[1]);
  if (args.size() >= 3 && args[0] == "music") {
    return WriteMusic(args[1], std::vector<fs::path>(args.begin() + 2, args.end()));
  }
  std::fprintf(stderr, "usage: soundgen sfx <folder> | soundgen music <folder> <tune file>...\n");
  // A usage error gives 2, which keeps it apart from the 1 of a failed run.
  return 2;
}
