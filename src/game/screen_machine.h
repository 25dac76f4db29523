// The in-game screens over the cave (get ready, level bonus, map, game
// over, end sequence, life lost, demo start, completion bonus, final
// picture) and the two fades every screen uses.
#pragma once

// A full fade takes 201 ticks: 200 steps of this stop just short of the end.
constexpr float kFadeStep = 0.005f;


// fadeLevel one step toward fadeRequest. Every tick.
void UpdateCoverFade();
// textFade one step toward textFadeRequest; a completed fade-in flushes
// the input, a completed fade-out ends the screen. Every tick while a
// screen is up.
void UpdateTextFade();
// One tick of the screen gameScreen names.
void UpdateGameScreens();
