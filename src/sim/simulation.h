// The one way into the simulation, which every host takes: the game's flow
// and main loop, the replay engine, the planner, the benchmarks and the
// tests. A host keeps its own screens, fades and sounds around these two.
#pragma once
#include <cstdint>
#include <optional>

// The score of a game's first extra life (the demo's too).
constexpr int kFirstLifeScore = 100000;

// Starts a game in `mode` (GS_GAME, GS_DEMO, GS_TUTORIAL or GS_PLAY_TEST)
// at the 0-based level `index` of the set the mode plays (levelSet,
// demoSet or tutLevels): gameState is the mode and the menus are off, no
// extra time is carried in, the hero gets the lives, score, recorder and
// auto-play of a new game in that mode and of a first attempt at the
// level, and the cave is prepared with new looks, its next extra life at
// kFirstLifeScore. With a seed the random generator starts from it first;
// without one it runs on as it stands (the game seeds it once, at
// start-up). The hero, the cave and the recorders must exist.
void StartGame(int index, int mode, std::optional<uint32_t> seed = std::nullopt);

// One logic tick of the cave in play: autoSpeed times (as it stands when
// the tick starts) the hero's tick, then the cave's.
void PlayTick();
