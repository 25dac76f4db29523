// What the front end, the main loop and the frame drawing ask of the level
// editor, which installs its implementation at start-up. Without it there
// is no editor: "Level Editor" does nothing and it is never active.
#pragma once
#include "core/seam.h"

class EditorServices : public Seam<EditorServices> {
 public:
  virtual ~EditorServices() = default;
  virtual void Main() {}              // one tick of the editor; starts it when not running
  virtual void Render() {}            // its screen, over its dialogue
  virtual int Active() { return 0; }  // 1 while the editor runs
};
