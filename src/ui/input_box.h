// The text input box: a prompt, the text being typed with "_" as the
// cursor, and "OK" and "Cancel", over the open dialogue. It only hands its
// answer to the screen that opened it, which closes it.
#pragma once
#include <memory>
#include <string>

#include "ui/dialogue.h"

class TInputBox {
 public:
  std::string id;  // the opener's tag for the value typed
  int x = 0, y = 0, w = 0, h = 0;
  std::string text;  // typed so far; once answered, the answer
  int maxLength = 0;
  std::shared_ptr<TDialogue> box;
  int dialogueActive = 0;  // the dialogue's flag when the box opened
  std::string validChars;  // "" allows every character of 32 to 126

  // Opens the box as inputBox (replacing an open one) with text as the
  // starting text, kept whole even when longer than maxLength. Returns 0.
  static int Create(const std::string& id, const std::string& prompt, const std::string& text,
                    int maxLength, const std::string& validChars);
  void Draw();
  // "" while typing goes on; else the text, or "<CANCELLED>" for Cancel,
  // for Escape on an empty text and for OK or Enter on an empty text.
  // Takes at most one typed character per tick.
  std::string Check();
  // Removes the box (inputBox becomes null) and gives the dialogue its flag back.
  void Close();
};

extern std::shared_ptr<TInputBox> inputBox;

// The answer of an input box that was not filled in.
extern const char* const kInputCancelled;
