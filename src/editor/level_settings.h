// The level settings dialogue: difficulty, time limit, time door delay,
// monster wall hugging delay and gloop spread speed of the edit level,
// stepped by arrows or typed in an input box. Changes go into the edit
// level at once.
#pragma once
#include <memory>
#include <string>

#include "ui/dialogue.h"

// The open level settings dialogue, or null.
extern std::shared_ptr<TDialogue> editDialogue;

namespace Editor {

// The largest door delay and wall hugging delay a level file holds.
constexpr int kMaxByteSetting = 255;

// Opens the dialogue over the edit screen (sub-state 12). Returns 0.
int CreateDetailsDialogue();
// One tick of sub-state 12. Returns 0.
int LevelSettingsTick();

// The time limit as shown: minutes, ":" and two-digit seconds.
std::string TimeText(int seconds);
// A typed time limit in seconds: "m:s" or "m.s", or plain seconds; an
// empty part reads 0.
int ParseTime(const std::string& text);

}  // namespace Editor
