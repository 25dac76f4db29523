// Input as the platform keeps it, scripted by a test: held keys, buttons
// and stick, pending presses, typed characters, the pointer and the
// gamepad's presence. The player lets go of the mouse buttons and the stick
// while a wait polls the system, so every wait ends.
#pragma once
#include <deque>
#include <map>
#include <set>

#include "media/input_reading.h"

namespace bvtest {

// The presses of a code pending in `hits`, taken out as the platform does
// when they are asked for.
inline int TakeHits(std::map<int, int>& hits, int code) {
  auto it = hits.find(code);
  if (it == hits.end()) return 0;
  const int n = it->second;
  hits.erase(it);
  return n;
}

class FakeInput final : public InputSource {
 public:
  std::set<int> keysHeld, mouseHeld, joyHeld;
  std::map<int, int> keyHits, mouseHits, joyHits;
  std::deque<int> typed;
  float axes[4] = {0, 0, 0, 0};
  bool joyPresent = false;
  bool background = false;
  int mouseX = 0, mouseY = 0;
  int flushes = 0;  // FlushKeys calls
  // Whether forgetting the keys lets go of the held ones too, and whether
  // moving the pointer moves it here.
  bool flushLetsGoOfKeys = false;
  bool followsMoveMouse = false;

  int KeyHit(int key) override { return Take(keyHits, key); }
  bool KeyDown(int key) override { return keysHeld.count(key) > 0; }
  int MouseHit(int b) override { return Take(mouseHits, b); }
  bool MouseDown(int b) override { return mouseHeld.count(b) > 0; }
  int MouseX() override { return mouseX; }
  int MouseY() override { return mouseY; }
  int JoyHit(int b) override { return Take(joyHits, b); }
  bool JoyDown(int b) override { return joyHeld.count(b) > 0; }
  float JoyAxis(int axis) override { return axis >= 0 && axis < 4 ? axes[axis] : 0.0f; }
  bool JoyPresent() override { return joyPresent; }
  void FlushKeys() override {
    keyHits.clear();
    typed.clear();
    if (flushLetsGoOfKeys) keysHeld.clear();
    ++flushes;
  }
  void FlushMouse() override { mouseHits.clear(); }
  int GetChar() override {
    if (typed.empty()) return 0;
    const int c = typed.front();
    typed.pop_front();
    return c;
  }
  void MoveMouse(int x, int y) override {
    if (!followsMoveMouse) return;
    mouseX = x;
    mouseY = y;
  }
  bool PollQuit() override {
    mouseHeld.clear();
    for (float& a : axes) a = 0.0f;
    return false;
  }
  bool InBackground() override { return background; }

  // The pointer at (x, y) with exactly these buttons held: 1 left, 2 right.
  void Point(int x, int y, int buttons) {
    mouseX = x;
    mouseY = y;
    mouseHeld.clear();
    if (buttons & 1) mouseHeld.insert(1);
    if (buttons & 2) mouseHeld.insert(2);
  }
  void Hit(int key) { keyHits[key] += 1; }
  bool Pending() const { return !keyHits.empty() || !mouseHits.empty() || !joyHits.empty(); }

 private:
  static int Take(std::map<int, int>& hits, int code) { return TakeHits(hits, code); }
};

}  // namespace bvtest
