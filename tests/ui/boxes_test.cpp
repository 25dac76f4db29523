// The message box and the text input box: their layouts, their answers to
// buttons and keys, typing, and what they do to the dialogue beneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/input_reading.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::kEnter;
using uitest::kEscape;

// Drives the current message box one check at a time, so each test states the pointer and keys of
// a tick and reads the answer that tick gives.
class MessageBoxTest : public uitest::UiTest {
 protected:
  // The answer of one tick with the pointer at (x, y), the left button
  // held when `press`.
  std::string Tick(int x = 0, int y = 0, bool press = false) {
    Press(x, y, press ? 1 : 0);
    return dialogueBox->Check();
  }
};

// Checks the geometry against fixed numbers: the box is centred on a 1024 by 768 screen, and the
// buttons sit 48 above its bottom edge.
TEST_F(MessageBoxTest, Layouts) {
  struct Case {
    const char* text;
    const char* buttons;
    int count, width;
    int wantWidth, wantHeight;
    std::vector<int> buttonX;  // relative to the box
  };
  // Buttons are 96 wide and 112 apart, centred as a row. Two of them span 208, so in a width of
  // 440 they start at (440 - 208) / 2 = 116 and 228; three span 320 and start at 60. A requested
  // width of 200 is raised to 256, and an odd 321 rounds the single button down to 112. The long
  // text makes the box 48 taller.
  const Case cases[] = {
      {"Short.", "OK", 1, 256, 256, 120, {80}},
      {"Short.", "Delete|Cancel", 2, 440, 440, 120, {116, 228}},
      {"Short.", "Load|Cancel", 2, 200, 256, 120, {24, 136}},
      {"Short.", "Back", 1, 321, 321, 120, {112}},
      {"aaaaaaaaaa bbbbbbbbbb cccccccccc", "OK", 1, 256, 256, 168, {80}},
      {"Short.", "Create|Load|Exit", 3, 440, 440, 120, {60, 172, 284}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.buttons) + " " + std::to_string(c.width));
    TDialogueBox::Create("ID", c.text, c.buttons, c.count, c.width);
    ASSERT_TRUE(dialogueBox);
    const TDialogue& box = *dialogueBox->box;
    EXPECT_EQ(box.width, c.wantWidth);
    EXPECT_EQ(box.height, c.wantHeight);
    EXPECT_EQ(box.x, (1024 - c.wantWidth) / 2);
    EXPECT_EQ(box.y, (768 - c.wantHeight) / 2);
    ASSERT_EQ(box.gadgetList.size(), c.buttonX.size());
    for (size_t k = 0; k < c.buttonX.size(); ++k) {
      const TGadget& b = *box.gadgetList[k];
      EXPECT_EQ(b.id, "BUT" + std::to_string(k + 1));
      EXPECT_EQ(b.x - box.x, c.buttonX[k]);
      EXPECT_EQ(b.y - box.y, c.wantHeight - 48);
      EXPECT_EQ(b.width, 96);
      EXPECT_EQ(b.height, 24);
    }
  }
  // The count decides how many buttons there are, not the text: a third label is dropped when the
  // count is 2, and a missing second label leaves an empty button.
  TDialogueBox::Create("ID", "Short.", "Load|Cancel|Extra", 2, 440);
  EXPECT_EQ(dialogueBox->box->gadgetList[0]->label, "Load");
  EXPECT_EQ(dialogueBox->box->gadgetList[1]->label, "Cancel");
  TDialogueBox::Create("ID", "Short.", "Only", 2, 440);
  EXPECT_EQ(dialogueBox->box->gadgetList[1]->label, "");
}

TEST_F(MessageBoxTest, AnswersToButtonsAndKeys) {
  TDialogueBox::Create("Q", "Sure?", "Yes|No", 2, 440);  // at (292, 324)
  // The box is 120 high, so its top is (768 - 120) / 2 = 324. The buttons start 72 below that, and
  // 12 more reaches the middle of their height of 24.
  const int by = 324 + 72 + 12;
  // Each case lists the keys pending, the pointer and what must remain unread afterwards. A button
  // press answers before the keys are looked at, so Enter stays pending, whereas a press that
  // misses the buttons lets Escape through. The offset 228 + 95 is the last column of the second
  // button.
  struct Case {
    std::vector<int> keys;
    int x;
    bool press;
    const char* answer;
    std::vector<int> keysLeft;
  } cases[] = {
      {{}, 0, false, "", {}},
      {{kEnter}, 0, false, "OK", {}},
      {{kEscape}, 0, false, "X", {}},
      {{kEnter, kEscape}, 0, false, "OK", {kEscape}},  // Escape is not asked for
      {{kEnter}, 292 + 116 + 10, true, "BUT1", {kEnter}},
      {{}, 292 + 228 + 95, true, "BUT2", {}},
      {{kEscape}, 292 + 20, true, "X", {}},  // a press beside the buttons
  };
  for (const Case& c : cases) {
    // Some cases leave a key pending on purpose, and it would otherwise answer for the next case.
    in.keyHits.clear();
    for (int k : c.keys) HitKey(k);
    EXPECT_EQ(Tick(c.x, by, c.press), c.answer) << c.x;
    std::vector<int> left;
    for (const auto& [k, n] : in.keyHits) left.push_back(k);
    EXPECT_EQ(left, c.keysLeft) << c.x;
  }
  HitKey(kEscape);
  dialogueBox->Close();
  EXPECT_FALSE(dialogueBox);
  EXPECT_TRUE(in.keyHits.empty()) << "closing forgets pending keys";
}

// The second box opens while the dialogue is already inactive, yet closing it must make the
// dialogue active again. A replacement that remembered the flag as 0 would leave the dialogue
// dead, which the last check catches.
TEST_F(MessageBoxTest, TheDialogueBeneathIsInactiveWhileABoxIsOpen) {
  dialogue = TDialogue::Create(400, 300, 1);
  HitKey(kEnter);
  TDialogueBox::Create("A", "One.", "OK", 1, 256);
  EXPECT_EQ(dialogue->active, 0);
  EXPECT_TRUE(in.keyHits.empty()) << "the key that opened the box is forgotten";
  TDialogueBox::Create("B", "Two.", "OK", 1, 256);  // replaces the first
  EXPECT_EQ(dialogueBox->id, "B");
  EXPECT_EQ(dialogue->active, 0);
  dialogueBox->Close();
  EXPECT_EQ(dialogue->active, 1);
}

TEST_F(MessageBoxTest, DrawsTheDialogueThenTheWrappedText) {
  TDialogueBox::Create("A", "Hello there.", "OK", 1, 256);
  rec.Clear();
  dialogueBox->Draw();
  ASSERT_FALSE(rec.calls.empty());
  EXPECT_EQ(rec.calls.front(), "color 255,128,128");
  // The box is at (384, 324), and the text is inset by 24 on each side: it starts at (408, 348)
  // and wraps at 256 - 48 = 208. Being the last call, it is painted over the dialogue.
  EXPECT_EQ(rec.calls.back(), "wrap 'Hello there.' 408,348 208 0");
  EXPECT_TRUE(rec.Has("text main 'OK' 512,408 0,0"));
}

class InputBoxTest : public uitest::UiTest {
 protected:
  std::string Tick() {
    Release();
    return inputBox->Check();
  }
};

// The width follows the wider of the prompt and the room for the longest input, while the top
// stays at 300. The two buttons lie 112 apart around the middle, at 104 left of it and 8 right of
// it.
TEST_F(InputBoxTest, Layout) {
  struct Case {
    const char* prompt;
    int maxLength, w;
  } cases[] = {
      {"Please enter the name for your profile", 15, 428},  // the prompt is wider
      {"Name:", 15, 348},                                    // 15 "W"s are wider
  };
  for (const Case& c : cases) {
    TInputBox::Create("NEW", c.prompt, "", c.maxLength, "");
    const TInputBox& b = *inputBox;
    EXPECT_EQ(b.w, c.w) << c.prompt;
    EXPECT_EQ(b.h, 168);
    EXPECT_EQ(b.x, (1024 - c.w) / 2);
    EXPECT_EQ(b.y, 300);
    ASSERT_EQ(b.box->gadgetList.size(), 2u);
    EXPECT_EQ(b.box->gadgetList[0]->id, "OK");
    EXPECT_EQ(b.box->gadgetList[0]->x - b.x, c.w / 2 - 104);
    EXPECT_EQ(b.box->gadgetList[1]->id, "X");
    EXPECT_EQ(b.box->gadgetList[1]->label, "Cancel");
    EXPECT_EQ(b.box->gadgetList[1]->x - b.x, c.w / 2 + 8);
    EXPECT_EQ(b.box->gadgetList[1]->y - b.y, 120);
    ASSERT_EQ(b.box->labelList.size(), 1u);
    EXPECT_EQ(b.box->labelList[0]->x, b.x + c.w / 2);
    EXPECT_EQ(b.box->labelList[0]->y, b.y + 24);
  }
  // The box from the last case is still open. The underscore drawn after the text is not part of
  // the stored text, and 512 is the centre of the screen.
  inputBox->text = "Bob";
  rec.Clear();
  inputBox->Draw();
  EXPECT_EQ(rec.calls.back(), "text main 'Bob_' 512,372 0,-1");
}

// One step per tick: the keys hit and characters typed in that tick, then
// the text and the answer.
TEST_F(InputBoxTest, Typing) {
  struct Step {
    std::vector<int> keys;
    std::string typed;
    std::string text;
    std::string answer;
  };
  // Steps of a case share one box, so each expected text builds on the step before.
  struct Case {
    const char* name;
    std::string start;
    int maxLength;
    std::string validChars;
    std::vector<Step> steps;
  };
  // Only one character is taken per tick, so the "b" of "ab" arrives in a second tick with nothing
  // new typed. The limit blocks additions but does not cut a longer start: "abcdef" with a limit
  // of 3 loses just one letter to a backspace. Cancelling puts the marker in the text as well as
  // in the answer, and Enter with an empty text counts as cancelling.
  const Case cases[] = {
      {"one character a tick", "", 15, "", {{{}, "ab", "a", ""}, {{}, "", "ab", ""}}},
      {"full at the limit", "abc", 3, "", {{{}, "d", "abc", ""}}},
      {"backspace makes room", "abc", 3, "",
       {{{}, "\b", "ab", ""}, {{}, "d", "abd", ""}, {{kEnter}, "", "abd", "abd"}}},
      {"a long start stays", "abcdef", 3, "", {{{}, "x", "abcdef", ""}, {{}, "\b", "abcde", ""}}},
      {"valid characters only", "", 5, "0123456789",
       {{{}, "a", "", ""}, {{}, "7", "7", ""}, {{}, " ", "7", ""}}},
      {"outside the font", "", 5, "",
       {{{}, "\x7f", "", ""}, {{}, "\x1f", "", ""}, {{}, std::string(1, char(0xE9)), "", ""}}},
      {"escape clears, then cancels", "ab", 5, "",
       {{{kEscape}, "", "", ""}, {{kEscape}, "", "<CANCELLED>", "<CANCELLED>"}}},
      {"enter on nothing cancels", "", 5, "", {{{kEnter}, "", "<CANCELLED>", "<CANCELLED>"}}},
      {"enter before the character", "", 5, "", {{{kEnter}, "x", "<CANCELLED>", "<CANCELLED>"}}},
      {"blanks are a name", "", 5, "", {{{}, " ", " ", ""}, {{kEnter}, "", " ", " "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening a box drops characters still queued, so the "x" left over after Enter in one case
    // cannot reach the next.
    TInputBox::Create("T", "Prompt", c.start, c.maxLength, c.validChars);
    for (const Step& s : c.steps) {
      for (int k : s.keys) HitKey(k);
      Type(s.typed);
      EXPECT_EQ(Tick(), s.answer);
      EXPECT_EQ(inputBox->text, s.text);
    }
  }
  // The character typed with Enter stays queued.
  TInputBox::Create("T", "Prompt", "a", 5, "");
  HitKey(kEnter);
  Type("x");
  EXPECT_EQ(Tick(), "a");
  // Enter ends the tick before a character is read, so the "x" is still there for whoever reads
  // next.
  EXPECT_EQ(GetChar(), 'x');
}

// The box is 348 wide, which puts its left edge at (1024 - 348) / 2 = 338. "OK" begins 348 / 2 -
// 104 = 70 from there, so the press lands on its first column, and 130 down is 10 below the top of
// the buttons. An empty text cancels through "OK" just as it does through Enter.
TEST_F(InputBoxTest, Buttons) {
  TInputBox::Create("T", "Name:", "Bob", 15, "");  // box at (338, 300)
  Press(338 + 70, 300 + 130);                         // "OK"
  EXPECT_EQ(inputBox->Check(), "Bob");
  TInputBox::Create("T", "Name:", "", 15, "");
  Press(338 + 70, 300 + 130);
  EXPECT_EQ(inputBox->Check(), "<CANCELLED>");
  TInputBox::Create("T", "Name:", "Bob", 15, "");
  HitKey(kEnter);
  Press(338 + 200, 300 + 130);  // "Cancel" wins over Enter
  EXPECT_EQ(inputBox->Check(), "<CANCELLED>");
  // The button settled the answer, so the Enter hit was not consumed.
  EXPECT_EQ(in.keyHits.count(kEnter), 1u);
}

TEST_F(InputBoxTest, TheDialogueGetsItsFlagBack) {
  dialogue = TDialogue::Create(400, 300, 1);
  // Starting from 0 as well as 1 shows that closing restores the flag as it was found, instead of
  // always switching the dialogue on.
  for (int before : {1, 0}) {
    dialogue->active = before;
    Type("q");
    TInputBox::Create("T", "Name:", "", 15, "");
    EXPECT_EQ(dialogue->active, 0);
    EXPECT_TRUE(in.typed.empty()) << "nothing typed before the box opened reaches it";
    inputBox->Close();
    EXPECT_FALSE(inputBox);
    EXPECT_EQ(dialogue->active, before);
  }
}

}  // namespace
