// The task counters: a row of icons at the bottom centre of the screen, one
// per kind of task the cave still holds, each with the number still to do.
// Every counter slides one pixel per update toward its place; a finished
// kind slides down out of sight and the others close up.
#pragma once
#include <array>
#include <memory>

class TCounters {
 public:
  static constexpr int kKinds = 6;  // 0 gems, 1 safes, 2 transporters, 3 monsters,
                                    // 4 pulsators, 5 exit switch
  static constexpr int kSpacing = 80;
  static constexpr int kRise = 80;  // a shown counter's top is this far above the bottom

  int x = 0, y = 0;        // centre line and top edge; y at the bottom edge or below: out of sight
  int newX = 0, newY = 0;  // where it slides to
  int value = 0;           // the count shown

  static std::array<std::shared_ptr<TCounters>, kKinds> counters;
  static int num;      // kinds in the row (count not 0)
  static int visible;  // 1 after Show, 0 after Init and Hide

  // Makes the six counters, hidden at the bottom centre.
  static void Init();
  // The counts of a newly prepared cave: lays out the row.
  static void Set(int gems, int safes, int trans, int monsters, int pulsators, int exitKey);
  // One pixel of every slide.
  static void Update();
  // A kind's new count; at 0 its counter leaves and the row closes up.
  static void UpdateValue(int kind, int count);
  static void Draw();
  // mode 0 slides the row down; any other value takes it away at once.
  static void Hide(int mode);
  static void Show();
};
