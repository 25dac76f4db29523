// Fills the collision masks of core/collision.h from the game's art.
#pragma once
#include <string>

// Reads "Gfx/dobb.png", "Gfx/nasties.png", "Gfx/map64.png" and
// "Gfx/mapAnim.png" below the data folder (ending in "/"); false when one
// cannot be read (its sheet is then left empty).
bool LoadCollisionMasks(const std::string& dataFolder);
