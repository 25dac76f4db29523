// Storing the edit level into the set and play-testing a stored level, with
// the edit screen's boxes that wait for an answer around them.
#pragma once
#include <string>

namespace Editor {

constexpr int kVersionLow = 2049, kVersionHigh = 32000;

// Writes the edit level into the set (appended when new) with a new version.
int StoreLevel();
// Starts a play-test of the selected stored level.
int PlayTest();
// Shows how the play-test ended.
int TestDone();
// The result text of a play-test that has just ended.
std::string TestResultText();
// Edit-screen sub-states kPlayTesting and kStoreResult: a box that any
// answer closes. One tick.
int EditBoxTick();
// Edit-screen sub-state kLeavingEditScreen, one tick.
int LeavingEditScreenTick();

}  // namespace Editor
