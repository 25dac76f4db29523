// The level-set loading dialogue: the level-set files of the user's folder,
// "Load" and "Cancel". A set that cannot be loaded leaves the current one in
// place and says so.
#pragma once

constexpr int kLoadSetPending = 0, kLoadSetLoaded = 1, kLoadSetCancelled = 2;

// Opens the chooser as the dialogue, nothing selected.
void CreateLoadSetDialogue();
// Once per tick: kLoadSetLoaded once a set was loaded (it is levelSet),
// kLoadSetCancelled after Cancel or Escape, else kLoadSetPending. On closing
// it reopens the extras menu (GS_EXTRAS) unless the level editor runs.
int CheckLoadSetDialogue();
