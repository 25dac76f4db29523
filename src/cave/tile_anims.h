// Tile animations: one optional animation per object code.
#pragma once
#include <memory>
#include <vector>

class TAnim {
 public:
  // Reads "Gfx/tileData.ini" into tileAnims; false when the file cannot be
  // opened.
  static bool Init();
};

extern std::vector<std::shared_ptr<TAnim>> tileAnims;  // kObjectCodes entries
