// Starting, pausing, resuming and ending games in their four modes, the
// demo behind the menus, and opening the Hall of Fame.
#pragma once

extern int pauseResume;  // the cave's active flag as it was when paused

// Starts a game at a 0-based level in one of the four modes.
int InitGame(int levelNumber, int mode);
// (Re)starts the demo game behind the menus.
int InitMenuGame();
// Ends the current game or play-test.
int QuitGame();
int PauseGame();
int UnpauseGame();
// With a level set: closes the menu, chooses the pages and opens the Hall
// of Fame (GS_HALL_OF_FAME). Without one nothing happens.
int PrepareHighScoreTable();
