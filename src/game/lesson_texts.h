// The texts of the tutorial's lessons.
#pragma once
#include <string>

constexpr int kLessonTexts = 37;
extern std::string tutorialText[kLessonTexts];

// Fills tutorialText from the built-in table.
void InitLessonTexts();
// The text of lesson index + 1; empty for an index outside the table.
const std::string& LessonText(int index);
