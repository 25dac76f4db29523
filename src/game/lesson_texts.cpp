#include "game/lesson_texts.h"

std::string tutorialText[kLessonTexts];

void InitLessonTexts() {}

const std::string& LessonText(int index) {
  static const std::string none;
  return index >= 0 && index < kLessonTexts ? tutorialText[index] : none;
}
