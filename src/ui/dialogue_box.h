// The message box: a word-wrapped text above a row of buttons, over the open
// dialogue, which is inactive while the box is open. It only reports what
// was pressed; the screen that opened it acts and closes it.
#pragma once
#include <memory>
#include <string>

#include "ui/dialogue.h"

class TDialogueBox {
 public:
  std::string id;  // the opener's tag for the question asked
  std::string text;
  std::shared_ptr<TDialogue> box;

  // Opens the box as dialogueBox (replacing an open one): buttons holds the
  // labels separated by "|", count the number of buttons; the width grows
  // to fit the buttons with 24 pixels each side.
  static void Create(const std::string& id, const std::string& text, const std::string& buttons,
                     int count, int width);
  void Draw();
  // "BUT1" ... for the buttons, "OK" for Enter, "X" for Escape, "" for nothing.
  std::string Check();
  // Removes the box (dialogueBox becomes null) and reactivates the dialogue.
  void Close();
};

extern std::shared_ptr<TDialogueBox> dialogueBox;
