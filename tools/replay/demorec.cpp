// demorec: turns a text recording of moves into a demo-recording file.
//
//   demorec <moves.txt> <Demo.dat>
//
// The text holds moves with run lengths ("R4 N10 D2": N stands, U, D, L, R
// step); "#" starts a comment line. The file ends with the end mark.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "sim/replay.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demorec <moves.txt> <Demo.dat>\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "demorec: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string line, moves;
  while (std::getline(in, line))
    if (line.empty() || line[0] != '#') moves += line + " ";
  std::string bytes, error;
  if (!MovesFromText(moves, bytes, error)) {
    std::fprintf(stderr, "demorec: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!platform::WriteFileAtomic(argv[2], bytes, 0666)) {
    std::fprintf(stderr, "demorec: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
