// Starting, pausing, resuming and ending games in their four modes, the
// demo behind the menus, and opening the Hall of Fame.
#pragma once
#include <string>

extern int pauseResume;  // the cave's active flag as it was when paused

// A save that failed during the game: the text the front end shows once,
// in a message box, back in the menus; "" when every save was written.
extern std::string saveWarning;

// Enters the finished game's score in the current set's table
// (scorePosition) and, when it enters, writes the current profile as well.
void EnterHighScore();
// Writes the current profile, as after each completed level, so that a
// crash later in the evening keeps the progress.
void SaveProgress();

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
