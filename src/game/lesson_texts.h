// The texts of the tutorial's lessons.
#pragma once
#include <string>

constexpr int kLessonTexts = 37;
extern std::string tutorialText[kLessonTexts];

// Fills tutorialText from the built-in table.
void InitLessonTexts();
