// screenart OUTDIR            writes the screen art into OUTDIR/Gfx/
// screenart --sheet OUTDIR PNG  renders a contact sheet of OUTDIR/Gfx/ to PNG
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "screenart.h"

int main(int argc, char** argv) {
  using namespace screenart;
  if (argc == 4 && std::strcmp(argv[1], "--sheet") == 0) {
    bool ok = MakeContactSheet(std::string(argv[2]) + "/Gfx/", argv[3]);
    ReleaseFonts();
    return ok ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenart OUTDIR | screenart --sheet OUTDIR PNG\n");
    return 2;
  }
  std::string gfx = std::string(argv[1]) + "/Gfx/";
  mkdir(argv[1], 0755);
  mkdir(gfx.c_str(), 0755);
  bool ok = MakeFonts(gfx);
  ok = MakeCharacters(gfx) && ok;
  ok = MakeInterface(gfx) && ok;
  ok = MakePictures(gfx) && ok;
  ReleaseFonts();
  return ok ? 0 : 1;
}
