// The controls dialogue (input device, keyboard layout, auto-play mode) and
// the control binding dialogue it leads to, where each control is bound to
// a key, a mouse input and a gamepad input by capturing the next input.
#pragma once

// The device whose binding is being captured (0 keyboard, 1 mouse,
// 2 gamepad), -1 when none; the control row being captured, -1 when none.
extern int waitController;
extern int waitAction;

// Opens the controls dialogue; the layout choice (tempVars[0]) starts at
// the layout in use. Does not set menuActive.
void CreateControlsDialogue();
// Once per tick while menuActive is 3. "Done", Enter and Escape load the
// chosen layout, hand the settings to the profile and reopen the
// preferences menu; "Redefine Controls" opens the binding dialogue.
void CheckControlsDialogue();

// Opens the binding dialogue from the control table; sets menuActive to 4.
void CreateKeyDialogue();
// Once per tick while menuActive is 4; "Done", Enter and Escape reopen the
// controls dialogue (menuActive 3).
void CheckKeysDialogue();
