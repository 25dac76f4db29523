// The end of a level set: the congratulations scroller over a rain of gems,
// the completion bonus table and the final picture.
#pragma once
#include <list>
#include <memory>
#include <string>

// One letter of the scroller.
class TScrollerLetter {
 public:
  int x = 0, y = 0;  // left and top edge
  int width = 0;     // advance in the large font
  std::string char_;  // "char" (a keyword): the one character

  // A letter just beyond the right edge of the screen, in the band H-96..H-32.
  static std::shared_ptr<TScrollerLetter> Create(const std::string& ch);
};

class TEndSequence {
 public:
  std::string message;
  int index = 0;  // next character to launch
  std::list<std::shared_ptr<TScrollerLetter>> scroller;
  int nextLetterDelay = 0;

  static std::shared_ptr<TEndSequence> es;  // null until the first Init

  // A fresh scroller from the message's first character, and a fresh rain.
  static void Init();
  static void Update();  // one tick of the scroller
  static void Draw();    // the letters, in the drawing state in force
};

// The text that scrolls along the bottom of the screen.
const std::string& EndScrollerText();

// One gem of the rain.
class TFallingGem {
 public:
  int x = 0, y = 0;  // centre
  int col = 0;       // colour 0 to 5: the frame of imgGems
  int speed = 0;     // pixels per tick, 1 to 3

  static std::unique_ptr<std::list<TFallingGem>> gemList;  // null until the first Init
  static constexpr int kGems = 175;

  static void Init();    // 100 slow, 50 medium and 25 fast gems
  static void Update();  // one tick of the rain
  static void Draw();
};

// The congratulations, completion bonus or final screen, by gameScreen.
void DrawEndSequenceBackground();
