// The simulation's input: one record of what the controls gave for one tick
// of the hero (or of the map view), and the door it comes through. The
// game fills it from the keyboard, the mouse and the gamepad; the replay
// engine and the tests script it.
//
// The record is filled part by part, each part when the tick first needs
// it and at most once a tick. Reading a part takes its presses, so a press
// the tick has no use for (the pause key while the screen fades, a fire
// press during play) stays for the screens and menus that read the controls
// after it.
#pragma once

#include "core/seam.h"

struct TickInput {
  enum Part : int {
    kPointer,     // mouseSteers, pointerX, pointerY
    kDirections,  // dx, dy
    kFire,        // fire
    kCommands,    // showMap, suicide, hudToggle, pauseMenu
    kSpeed,       // speed
    kSpace,       // spaceHits
    kEnter,       // enterHits
    kParts,
  };
  // Whether the mouse is the device in use, and then where the pointer is
  // (screen pixels).
  bool mouseSteers = false;
  int pointerX = 0, pointerY = 0;
  // The movement wanted, -1 to 1 per axis (negative left and up); 0 on an
  // axis no control moves.
  float dx = 0, dy = 0;
  // The first fire press: 0 Enter or Space, 1 to 3 a mouse button, 0 to 9 a
  // gamepad button; -1 none.
  int fire = -1;
  // The command controls hit: 1 each that was.
  int showMap = 0, suicide = 0, hudToggle = 0, pauseMenu = 0;
  // The auto-play speed key hit: 1, 2 or 3 (the first of them hit); 0 none.
  int speed = 0;
  int spaceHits = 0;  // presses of Space
  int enterHits = 0;  // presses of Enter
};

// The door: whoever owns the controls fills the parts asked for and
// forgets pending input when asked. The defaults: nothing pressed, the
// mouse not steering, nothing to forget.
class InputServices : public Seam<InputServices> {
 public:
  virtual ~InputServices() = default;
  // Fills one part of the record, which starts as TickInput{} does.
  virtual void Read(TickInput::Part part, TickInput& input) {}
  // Forgets every pending press and held state (and waits, in the game,
  // until the controls are let go).
  virtual void Flush() {}
};

// The record of one tick as the simulation sees it: each part is read
// through the door the first time it is asked for.
class TickControls {
 public:
  const TickInput& Get(TickInput::Part part) {
    if (!read_[part]) {
      InputServices::Get().Read(part, input_);
      read_[part] = true;
    }
    return input_;
  }

 private:
  TickInput input_;
  bool read_[TickInput::kParts] = {};
};
