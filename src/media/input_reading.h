// Reading the mouse, the keyboard and the gamepad for the game.
#pragma once

extern int mx, my, mb;  // pointer position (screen pixels) and buttons

int GetMouse();
// Forgets pending keyboard, mouse and gamepad input.
int FlushAll();
