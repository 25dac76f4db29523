// What the front end draws besides its menus and dialogues: the backdrop
// with the two logos, the status lines at the foot of the screen, the title
// screen's prompt and greeting, the Hall of Fame, the credits panel, the
// transparency preview of the display settings, and over an open dialogue
// the level selection's heading or the prompt of a control being bound.
#pragma once
#include <string>

extern std::string welcomeText;  // the title-screen greeting
extern int welcomeTime;          // ticks the greeting stays
// The Hall of Fame's pages, set when it opens.
extern int scoresPages;  // 1 page of 20 rows or 2 of 10
extern int scoresPage;   // the page shown, from 0
extern int scoresWidth;  // widest name of the table in the main font

// The backdrop of the current front-end state (and the level selection's
// status lines).
void DrawFrontEndBackdrop();
// The decoration of the current front-end state.
void DrawFrontEndDecoration();
// Drawn right after the open dialogue: the level selection's heading or the
// key-capture prompt.
void DrawOverDialogue();
