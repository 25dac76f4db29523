// The settings globals shared by the whole game: written by the
// configuration reader, the display-mode code and the settings dialogues.
#pragma once

extern int scrWidth, scrHeight, scrDepth, scrHertz;  // screen size, depth, refresh (0 any)
extern int fullscreen;     // 1 full-screen, 0 window
extern int autoResize;     // 1: the next full-screen opening takes its mode from the desktop
extern int vSync;          // 1: frames wait for the vertical sync
extern int customCursors;  // 1: the game's own pointer in full-screen
extern float HUDalpha;     // opacity of the heads-up display, 0 to 1
extern int showDust;       // 1: dust clouds are drawn
extern float fxVolume;     // 0 to 1
extern float musicVolume;  // 0 to 1
extern int musicCache;     // 1: tunes are pre-loaded at start-up
extern int musicSeq;       // 1: pre-loaded tunes play in sequence
extern int gfxDriver;      // read from the configuration, never written back
extern int cpuSave;        // read from the configuration, never written back
