// Shared state of the platform's own source files; not for game code.
#pragma once

struct SDL_Window;

namespace platform::internal {

// Initialises SDL's video subsystem once (events need it too).
bool EnsureVideo();
// The game window, or null while no screen is open (display.cpp).
SDL_Window* Window();
// Closes the screen and lets go of the GL library the driver check loaded;
// called before SDL quits, so that SDL frees what it holds for it.
void ReleaseVideo();
// Drains SDL's event queue into the keyboard, mouse, joystick and
// application state (events.cpp). Called by PollSystem() and the input
// queries.
void ProcessEvents();
// Called by the display code right after a screen opens and before it closes.
void OnScreenOpened();
void OnScreenClosing();

}  // namespace platform::internal
