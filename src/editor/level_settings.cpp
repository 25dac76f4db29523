/*
 * Edits five numeric settings of editLevel through a table of rows, where the row index ties
 * together label, gadget names, level field, step rule and valid range. LevelSettingsTick turns an
 * arrow answer into Step and an "Enter" button into an input box, whose text comes back through
 * InputTick and Accept. While the input box is up it takes the ticks and the settings dialogue is
 * inactive. Values are written straight into the level, so closing the dialogue has nothing to
 * apply or undo.
 */
#include "editor/level_settings.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/painting.h"
#include "media/input_reading.h"
#include "platform/input.h"
#include "ui/input_box.h"

std::shared_ptr<TDialogue> editDialogue;

namespace Editor {

namespace {

// Typing allows times from 10 seconds, but the arrows stop at 30.
constexpr int kMinTime = 10, kMaxTime = 1800, kMinArrowTime = 30, kTimeStep = 5;
constexpr const char* kDigits = "0123456789";

struct Row {
  const char* label;
  const char* id;     // the selector; its arrows answer id + "L" / "R"
  const char* enter;  // the "Enter" button
  const char* box;    // the input box
  const char* prompt;
  int maxLength;
  const char* chars;
};

// The order of the rows is fixed by Field, Step and Accept, which switch on the index, and by
// kRowY. Adding or moving a row means changing each of them.
constexpr Row kRows[] = {
    {"Difficulty Factor:", "DIF", "DIFE", "DF", "Enter new difficulty factor (0-99):", 2, kDigits},
    {"Time Limit:", "TIM", "TIME", "TL", "Enter new time limit (10-1800secs, or 30:00mins):", 5,
     "0123456789:."},
    {"Time Door Delay:", "TDR", "TDRE", "TD", "Enter new time door delay (1-255secs):", 3, kDigits},
    {"Monster Wall Hugging Delay:", "MWH", "MWHE", "MO",
     "Enter new wall hugging delay (0-255 tiles):", 4, kDigits},
    {"Gloop Spread Speed:", "GSS", "GSSE", "GL", "Enter new spread speed (1-100, low=fast):", 3,
     kDigits},
};
constexpr int kRowCount = 5;
constexpr int kRowY[kRowCount] = {72, 112, 152, 192, 232};

// The level's value shown or edited by a row.
int& Field(int row) {
  // Hands out a reference, so callers write the level directly. editLevel must not be null here.
  TLevel& e = *editLevel;
  switch (row) {
    case 0: return e.difficulty;
    case 1: return e.timeLimit;
    case 2: return e.doorDelay;
    case 3: return e.monsterDelay;
    default: return e.gloopSpeed;
  }
}

std::string ValueText(int row) {
  return row == 1 ? TimeText(Field(row)) : std::to_string(Field(row));
}

void ShowValue(int row) {
  if (editDialogue) editDialogue->Update(kRows[row].id, 0, ValueText(row), {});
}

// The decimal number at the start of text, up to its first non-digit; 0
// when there is none. Large numbers stop growing past any valid value.
int LeadingNumber(const std::string& text) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // The cap is applied at each digit, so n x 10 + 9 reaches at most 10,000,009 and cannot
    // overflow an int. It also leaves room for the multiplication by 60 in ParseTime.
    n = std::min(n * 10 + (c - '0'), 1000000);
  }
  return n;
}

// One arrow step of a row's value; left is true for the left arrow.
void Step(int row, bool left) {
  int& v = Field(row);
  switch (row) {
    case 0:
      if (left && v > 0) --v;
      if (!left && v < 99) ++v;
      break;
    case 1:
      // The arrows keep inside the typed range and never move the value
      // against their direction.
      if (left) {
        // From 32 the step gives 30, not 27. A typed 12 is already below the arrow minimum and
        // stays 12 instead of jumping up to 30.
        if (v > kMinArrowTime) v = std::max(kMinArrowTime, v - kTimeStep);
      } else {
        // From 1798 the step gives 1800, not 1803.
        v = v < kMaxTime ? std::min(kMaxTime, v + kTimeStep) : kMaxTime;
      }
      break;
    case 2:
      if (left && v > 1) --v;
      if (!left && v < kMaxByteSetting) ++v;
      break;
    case 3:
      if (left && v > 0) --v;
      if (!left && v < kMaxByteSetting) ++v;
      break;
    default:
      if (left && v > 1) --v;
      if (!left && v < 100) ++v;
      break;
  }
}

// A typed answer for the box of a row; out of range changes nothing, except
// that a delay above what the level file holds is taken as that most.
void Accept(int row, const std::string& answer) {
  if (answer == kInputCancelled) return;
  int v = row == 1 ? ParseTime(answer) : LeadingNumber(answer);
  // A typed 300 becomes 255 here and passes the check below. A door delay of 0 is still refused,
  // as only the upper end is adjusted.
  if (row == 2 || row == 3) v = std::min(v, kMaxByteSetting);
  bool ok = false;
  switch (row) {
    case 0: ok = v >= 0 && v <= 99; break;
    case 1: ok = v >= kMinTime && v <= kMaxTime; break;
    case 2: ok = v >= 1 && v <= kMaxByteSetting; break;
    case 3: ok = v >= 0 && v <= kMaxByteSetting; break;
    default: ok = v >= 1 && v <= 100; break;
  }
  if (!ok) return;
  Field(row) = v;
  ShowValue(row);
  saved = 0;
}

void InputTick() {
  const std::string answer = inputBox->Check();
  // An empty answer means the box is still being used, so it stays open.
  if (answer.empty()) return;
  // The box's id tells which row opened it; it is read before the box is closed.
  for (int row = 0; row < kRowCount; ++row)
    if (inputBox->id == kRows[row].box) Accept(row, answer);
  inputBox->Close();
  if (editDialogue) editDialogue->active = 1;
  // The click or key that ended the box must not reach the settings dialogue, where Enter would
  // count as "Done".
  MouseRelease();
  FlushAll();
}

}  // namespace

std::string TimeText(int seconds) {
  // The seconds are padded to two digits: 605 gives "10:05".
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

int ParseTime(const std::string& text) {
  std::string t = text;
  // Both separators become a dot, so one search serves for either. "1:30" gives 60 + 30 = 90, "5:"
  // gives 300, ".45" gives 45 and "90" stays 90. Seconds above 59 are simply added, so "1:75"
  // gives 135.
  std::replace(t.begin(), t.end(), ':', '.');
  const size_t dot = t.find('.');
  if (dot == std::string::npos) return LeadingNumber(t);
  return 60 * LeadingNumber(t.substr(0, dot)) + LeadingNumber(t.substr(dot + 1));
}

int CreateDetailsDialogue() {
  // The edit screen's dialogue is switched off while this one is open; the "OK" branch of
  // LevelSettingsTick switches it on again.
  if (dialogue) dialogue->active = 0;
  editDialogue = TDialogue::Create(560, 328, 1);
  editDialogue->AddLabel("Level Settings", 280, 24, 0, -1);
  for (int row = 0; row < kRowCount; ++row) {
    const Row& r = kRows[row];
    editDialogue->AddLabel(r.label, 24, kRowY[row], -1, -1);
    editDialogue->AddGadget(r.id, Selector, 344, kRowY[row], 112, 24, 0,
                            editLevel ? ValueText(row) : "", 0, {});
    editDialogue->AddGadget(r.enter, Button, 472, kRowY[row], 64, 24, 0, "Enter", 0, {});
  }
  editDialogue->AddGadget("OK", Button, 232, 280, 96, 24, 0, "Done", 0, {});
  // This is kLevelSettings, which makes the edit screen's dispatch call LevelSettingsTick.
  menuActive = 12;
  MouseRelease();
  FlushAll();
  return 0;
}

int LevelSettingsTick() {
  if (inputBox) {
    InputTick();
    return 0;
  }
  if (!editDialogue || !editLevel) return 0;
  std::string answer = editDialogue->Check();
  // Enter and Escape both act as the "Done" button, since changes are already in the level and
  // there is nothing to cancel.
  if (answer.empty() && (KeyHit(platform::KEY_ENTER) > 0 || KeyHit(platform::KEY_ESCAPE) > 0)) answer = "OK";
  if (answer.empty()) return 0;

  if (answer == "OK") {
    editDialogue = nullptr;
    if (dialogue) dialogue->active = 1;
    menuActive = 0;
    MouseRelease();
    FlushAll();
    return 0;
  }
  for (int row = 0; row < kRowCount; ++row) {
    const Row& r = kRows[row];
    const std::string id = r.id;
    // The selector reports its arrows as its id plus a letter: "TIML" lowers the time limit and
    // "TIMR" raises it.
    if (answer == id + "L" || answer == id + "R") {
      Step(row, answer == id + "L");
      ShowValue(row);
      if (mb == 1) MouseRelease();
      saved = 0;
      return 0;
    }
    if (answer == r.enter) {
      // The box starts with the plain number even for the time limit, so 5:00 appears as 300,
      // which ParseTime reads back unchanged.
      TInputBox::Create(r.box, r.prompt, std::to_string(Field(row)), r.maxLength, r.chars);
      editDialogue->active = 0;
      MouseRelease();
      return 0;
    }
  }
  return 0;
}

}  // namespace Editor
