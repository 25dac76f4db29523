// The screens drawn over the cave while a game runs: the screen frame, the
// loading note, get ready or the lesson, the level bonus, the map view, the
// death and game-over pictures and the Hall of Fame position message.
// They only draw, at the alpha the caller set.
#pragma once

// The 128-pixel frame round the screen.
void DrawGameBorder();
// The "Loading..." note at the bottom right; present not 0 clears the
// screen first and shows the frame at once.
void DrawLoadingMessage(int present);
// "GET READY FOR" and the level, or the lesson's title and text.
void DrawIntroScreen();
// The level-complete tally, or "LESSON COMPLETE".
void DrawBonusScreen();
// The cave's map view.
void DrawMap();
// The death picture: game over, out of time or ouch.
void DrawDeathScreen();
// The sentence naming the place the last score took in the Hall of Fame.
void ShowPosition();
