// What the front end draws besides its menus and dialogues: the backdrop
// with the two logos, the status lines at the foot of the screen, the title
// screen's prompt and greeting, the Hall of Fame, the credits panel, the
// transparency preview of the display settings, and over an open dialogue
// the level selection's heading or the prompt of a control being bound.
#pragma once

// The backdrop of the current front-end state (and the level selection's
// status lines).
void DrawFrontEndBackdrop();
// The decoration of the current front-end state.
void DrawFrontEndDecoration();
// Drawn right after the open dialogue: the level selection's heading or the
// key-capture prompt.
void DrawOverDialogue();
