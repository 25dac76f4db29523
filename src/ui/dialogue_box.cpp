/*
 * Lays out a message box on a TDialogue of its own and turns its buttons, Enter and Escape into
 * one answer string. Create makes the dialogue beneath inactive and drops pending input; Draw and
 * Check then serve the box until the opener calls Close, which makes that dialogue active again.
 */
#include "ui/dialogue_box.h"

#include "media/fonts.h"
#include "media/input_reading.h"
#include "ui/gui_painter.h"

std::shared_ptr<TDialogueBox> dialogueBox;

namespace {

constexpr int kButtonWidth = 96;
constexpr int kButtonGap = 16;
constexpr int kMargin = 24;

}  // namespace

void TDialogueBox::Create(const std::string& id, const std::string& text,
                          const std::string& buttons, int count, int width) {
  auto b = std::make_shared<TDialogueBox>();
  dialogueBox = b;
  // Width of the button row: two buttons need 2 * 96 + 16 = 208 pixels, so a box asked for at 240
  // grows to 256.
  const int row = count * kButtonWidth + (count - 1) * kButtonGap;
  if (width - 2 * kMargin < row) width = row + 2 * kMargin;
  const int rows = GetMainFontRows(text, width - 2 * kMargin);
  b->id = id;
  b->box = TDialogue::Create(width, rows * 24 + 96, 1);
  // The added bar ends the last label too; once the labels run out, further buttons get an empty
  // caption.
  std::string rest = buttons + "|";
  int x = (width - row) / 2;
  for (int k = 1; k <= count; ++k) {
    std::string label;
    const size_t bar = rest.find('|');
    if (bar != std::string::npos) {
      label = rest.substr(0, bar);
      rest = rest.substr(bar + 1);
    }
    b->box->AddGadget("BUT" + std::to_string(k), Button, x, rows * 24 + 48, kButtonWidth, 24, 0,
                      label, 0, {});
    x += kButtonWidth + kButtonGap;
  }
  b->text = text;
  if (dialogue) dialogue->active = 0;
  MouseRelease();
  FlushAll();
}

void TDialogueBox::Draw() {
  box->Draw();
  Gui().WrappedText(text, box->x + kMargin, box->y + kMargin, box->width - 2 * kMargin, 0);
}

std::string TDialogueBox::Check() {
  std::string answer = box->Check();
  if (answer.empty()) answer = KeyAnswer("OK", "X");
  return answer;
}

void TDialogueBox::Close() {
  if (dialogue) dialogue->active = 1;
  const auto keep = dialogueBox;  // this box lives until the call ends
  box.reset();
  // A box that has replaced this one stays open.
  if (dialogueBox.get() == this) dialogueBox.reset();
  MouseRelease();
  FlushAll();
}
