// Profile management: the list of profiles with Load, Create, Rename,
// Delete and Done, names typed in the input box, errors and the delete
// question in the message box.
#pragma once

// Opens the dialogue, nothing selected; sets menuActive to 0.
void CreateProfileDialogue();
// Once per tick; "Done" or Escape reopens the start menu (GS_START_MENU).
// Always 0.
int CheckProfileDialogue();
