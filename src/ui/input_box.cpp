/*
 * Collects a line of text from the keyboard over the open dialogue. Create centres the box, saves
 * the dialogue's active flag and clears it; Check edits the text and hands it over once answered;
 * Close puts the flag back. An empty return from Check means that typing goes on, so an empty text
 * cannot serve as an answer and kInputCancelled takes its place.
 */
#include "ui/input_box.h"

#include <algorithm>

#include "core/settings.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "platform/input.h"
#include "ui/gui_painter.h"

std::shared_ptr<TInputBox> inputBox;
const char* const kInputCancelled = "<CANCELLED>";

namespace {

constexpr int kBoxHeight = 168;

}  // namespace

int TInputBox::Create(const std::string& id, const std::string& prompt, const std::string& text,
                      int maxLength, const std::string& validChars) {
  auto b = std::make_shared<TInputBox>();
  inputBox = b;
  // Room for maxLength letters W or for the prompt, whichever is wider, with 24 pixels on either
  // side.
  b->w = std::max(GetMainFontWidth("W") * maxLength + 48, GetMainFontWidth(prompt) + 48);
  b->h = kBoxHeight;
  b->x = (scrWidth - b->w) / 2;
  b->y = (scrHeight - b->h) / 2;
  b->id = id;
  b->text = text;
  b->maxLength = maxLength;
  b->box = TDialogue::Create(b->w, kBoxHeight, 1);
  b->box->AddLabel(prompt, b->w / 2, 24, 0, -1);
  b->box->AddGadget("OK", Button, b->w / 2 - 104, kBoxHeight - 48, 96, 24, 0, "OK", 0, {});
  b->box->AddGadget("X", Button, b->w / 2 + 8, kBoxHeight - 48, 96, 24, 0, "Cancel", 0, {});
  b->validChars = validChars;
  if (dialogue) {
    // Saved rather than taken to be 1, so a dialogue that was inactive already is still inactive
    // after Close.
    b->dialogueActive = dialogue->active;
    dialogue->active = 0;
  }
  FlushAll();
  return 0;
}

void TInputBox::Draw() {
  box->Draw();
  Gui().Text(kFontMain, text + "_", x + w / 2, y + 72, 0, -1);
}

std::string TInputBox::Check() {
  bool done = false;
  const std::string answer = box->Check();
  // Keys are looked at only in a tick in which no button of the box answered.
  if (answer.empty()) {
    if (KeyHit(platform::KEY_ENTER) > 0) {
      if (text.empty()) text = kInputCancelled;
      done = true;
    } else if (KeyHit(platform::KEY_ESCAPE) > 0) {
      // The first Escape clears what was typed; on an empty text it cancels.
      if (text.empty()) {
        text = kInputCancelled;
        done = true;
      } else {
        text.clear();
      }
    } else {
      const int c = GetChar() & 0xFF;
      // A starting text longer than maxLength takes no more characters until Backspace has brought
      // it below the limit.
      if (c >= 32 && c <= 126 && static_cast<int>(text.size()) < maxLength) {
        if (validChars.empty() || validChars.find(static_cast<char>(c)) != std::string::npos)
          text.push_back(static_cast<char>(c));
      } else if (c == platform::KEY_BACKSPACE && !text.empty()) {
        text.pop_back();
      }
    }
  }
  if (answer == "OK") {
    if (text.empty()) text = kInputCancelled;
    done = true;
  } else if (answer == "X") {
    text = kInputCancelled;
    done = true;
  }
  return done ? text : "";
}

void TInputBox::Close() {
  if (dialogue) dialogue->active = dialogueActive;
  const auto keep = inputBox;  // this box lives until the call ends
  box.reset();
  if (inputBox.get() == this) inputBox.reset();
  MouseRelease();
}
