// TEMPORARY stand-in until the game module lands: the texts stay empty.
#include "game/lesson_texts.h"

std::string tutorialText[kLessonTexts];

void InitLessonTexts() {}
