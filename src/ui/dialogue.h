// Dialogues: a panel of text labels and gadgets, with the clickable zones
// the gadgets are made of, the hit test that tells what was pressed, and
// their drawing. Positions are screen pixels; labels and gadgets are placed
// relative to the dialogue's corner when added and kept at screen positions.
//
// Answers of Check: a button, check box or area answers its id; a selector
// id + "L" or "R"; a slider id + "L", "R" or "S"; a scroll bar id + "T",
// "B" or "S"; a list id + "T", "B", "S", or for a pick id + "L*" and the
// index of the entry picked in the whole list (counted from 0).
#pragma once
#include <memory>
#include <string>
#include <vector>

// Gadget kinds.
enum GadgetKind : int {
  Button = 1,      // push button; a caption "|U", "|D", "|L" or "|R" shows an arrow
  CheckBox = 2,    // on/off box: value 0 off
  VScrollBar = 3,  // vertical bar: value 0 to maxValue
  HSlider = 4,     // horizontal slider: value 0 to maxValue (at least 1)
  Selector = 5,    // a caption between two arrows
  ListBox = 6,     // rows of strings with their own scroll bar
  Area = 7,        // a plain black area
};

constexpr int kListRowHeight = 24;

class TLabel {
 public:
  int x = 0, y = 0;    // the text's anchor on the screen
  int cx = 0, cy = 0;  // its alignments, as DrawMainFont's
  std::string text;
};

class TGadget {
 public:
  std::string id;
  int gType = 0;
  int x = 0, y = 0, width = 0, height = 0;
  // Check box: on when not 0; slider and bar: the thumb; list: the selected
  // entry, -1 for none; selector: the caller's index of the choice shown.
  int value = 0;
  // Slider and bar: the far end; list: the largest first visible entry,
  // -1 once the list was emptied.
  int maxValue = 0;
  std::vector<std::string> list;
  int listStart = 0;  // list: the entry in the first visible row
  std::string label;
};

class TZone {
 public:
  std::string id;
  std::shared_ptr<TGadget> gadget;
  int x = 0, y = 0, width = 0, height = 0;
  int gType = 0;  // 4 a horizontal measure, 3 a vertical one, 6 a list part; others plain
};

// Where the last hit fell in a slider or bar zone, 0 to 1, and that position
// scaled to the gadget's maxValue and rounded.
extern float guiSliderRel;
extern int guiSliderActual;

class TDialogue {
 public:
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::shared_ptr<TLabel>> labelList;
  std::vector<std::shared_ptr<TGadget>> gadgetList;
  std::vector<std::shared_ptr<TZone>> zoneList;
  int active = 0;    // 1 while the dialogue answers; 0 while a box is over it
  int showBack = 0;  // 1 draws the backing panel

  // A dialogue of that size centred on the screen, active.
  static std::shared_ptr<TDialogue> Create(int width, int height, int showBack);
  void AddLabel(const std::string& text, int x, int y, int cx, int cy);
  // A gadget and its zones; a list gadget starts with nothing selected,
  // scrolled to the top, whatever value and maxValue say.
  void AddGadget(const std::string& id, int gType, int x, int y, int width, int height, int value,
                 const std::string& label, int maxValue, const std::vector<std::string>& list);
  // Changes the first gadget with the id: an empty list sets the value; a
  // list whose first entry is "*" empties the gadget's list; any other list
  // replaces it. A list change clears the selection and scrolls to the top.
  // A label other than "" replaces the caption.
  void Update(const std::string& id, int value, const std::string& label,
              const std::vector<std::string>& list);
  // Gives the first gadget with the id exactly these entries (none empties
  // it), with no entry taken as a marker; the selection is cleared and the
  // list scrolled to the top.
  void SetList(const std::string& id, const std::vector<std::string>& entries);
  // The first gadget with the id, or null.
  std::shared_ptr<TGadget> Find(const std::string& id) const;
  void Draw();
  // Sets the colour (and alpha 1) for one part of a dialogue: the hover
  // colour when active and the pointer lies inside, else the plain or the
  // inactive colour; shade is added to the active colours.
  static void Color(int x, int y, int width, int height, int active, int shade);
  // The answer of this tick for the pointer state mx, my, mb.
  std::string Check();
};

// The open dialogue, or null.
extern std::shared_ptr<TDialogue> dialogue;

// The answer the keys stand in for in a tick in which nothing was pressed:
// the Enter answer when Enter was hit, else the Escape answer when Escape
// was hit (Escape is only asked for without Enter), else "".
std::string KeyAnswer(const std::string& enter, const std::string& escape);

// Splits a list pick "idL*n" into the part before the "*" and the entry;
// false (and nothing changed) for an answer without a "*".
bool SplitListPick(const std::string& answer, std::string& zone, int& entry);
