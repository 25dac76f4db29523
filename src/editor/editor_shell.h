// The level editor's shell: entering the editor, the object palette's
// picture, and the per-tick dispatch between the level-set menu and the
// edit screen with their modal boxes and windows. Its state is in
// editor_state.h.
#pragma once

namespace Editor {

// Enters the editor: stops the demo behind the menus, builds the palette
// once, takes over the current set and opens the level-set menu.
int Init();
// One logic tick of the editor; enters it when it is not running.
int Main();
// Draws the palette picture (off the visible frame) into imgObjPanel.
void BuildPalette();
// Installs the editor's services for the extras menu, the editor's game
// state, the main loop and the frame drawing.
void InstallEditorServices();

}  // namespace Editor
