// levelc: compiles a level-set source into a ".BVXL" file.
//
//   levelc <source.lvl> <output.BVXL>
//
// The source format is described in src/levels/level_source.h.
#include <cstdio>
#include <string>

#include "levels/level_set.h"
#include "levels/level_source.h"
#include "platform/files.h"
#include "printable.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: levelc <source.lvl> <output.BVXL>\n");
    return 2;
  }
  LevelSource source = ReadLevelSource(argv[1], true);
  // Messages are printed whether or not a set came back; only a missing set stops the compilation
  // here, with status 1, while wrong usage gives 2.
  for (const std::string& e : source.errors) std::fprintf(stderr, "%s\n", Printable(e).c_str());
  if (!source.set) return 1;
  const TLevelSet& set = *source.set;

  platform::Bank bank = set.ToBytes();
  // The bytes are read back before anything is written, so a set that does not load leaves the
  // output file as it was.
  if (!TLevelSet::FromBytes(bank, "check")) {
    std::fprintf(stderr, "levelc: %s does not read back\n", Printable(argv[1]).c_str());
    return 1;
  }
  // The size is passed because the bytes may hold zeros.
  std::string bytes(reinterpret_cast<const char*>(bank.Data()), bank.Size());
  if (!platform::WriteFileAtomic(argv[2], bytes, 0666)) {
    std::fprintf(stderr, "levelc: cannot write %s\n", Printable(argv[2]).c_str());
    return 1;
  }
  std::printf("levelc: %s: %d level(s)\n", Printable(argv[2]).c_str(), set.numLevels);
  return 0;
}
