/*
 * Defines the shared settings with the values they hold until other code writes them.
 */
#include "core/settings.h"

int scrWidth = 0, scrHeight = 0, scrDepth = 0, scrHertz = 0;
int fullscreen = 0;
int autoResize = 0;
int vSync = 1;
int customCursors = 1;
float HUDalpha = 0.7f;
int showDust = 1;
float fxVolume = 0.7f;
float musicVolume = 0.4f;
int musicCache = 0;
int musicSeq = 0;
int gfxDriver = 0;
int cpuSave = 0;
