// The audio settings: effects and music volumes, pre-loading the music and
// playing it in sequence. Every change is live (the music volume is heard
// at once); "Cancel" restores the values held at opening.
#pragma once

// Opens the dialogue and holds the values Cancel restores: the volumes as
// they are, the pre-load and sequence flags in tempVars 3 and 4.
void CreateAudioDialogue();
// Once per tick while menuActive is 2; closing reopens the preferences menu.
void CheckAudioDialogue();
