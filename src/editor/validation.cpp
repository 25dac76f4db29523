/*
 * Checks a level against the editor's rules and reports the outcome in a window. CheckLevel has
 * the edit level trimmed and passes it to CheckRules, which tallies the object codes once; the
 * rule helpers then test that tally, the map and the link records, and report through AddError
 * into the shared numErrors and errorMsg. CreateCheckDialogue only reads those two, so a check has
 * to run before it. While the window is open menuActive is kCheckWindow and the dialogue beneath
 * is inactive; CheckWindowTick polls for an answer and CloseCheckDialogue undoes both.
 */
#include "editor/validation.h"

#include <algorithm>
#include <array>

#include "cave/object_tables.h"
#include "editor/block_moves.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "ui/dialogue.h"

namespace Editor {

int numErrors = 0;
std::string errorMsg[kMaxErrors];
std::shared_ptr<TDialogue> errDialogue;

namespace {

using Counts = std::array<int, kObjectCodes>;

// The count rises even when the array is full and the text is dropped, so a reader of errorMsg
// must cap numErrors at kMaxErrors, as CreateCheckDialogue does.
void AddError(const std::string& message) {
  if (numErrors < kMaxErrors) errorMsg[numErrors] = message;
  ++numErrors;
}

// Clamping keeps loops over the map below kLevelMaxSize even when a level carries a negative or
// oversized dimension.
int Width(const TLevel& lv) { return std::clamp(lv.width, 0, kLevelMaxSize); }
int Height(const TLevel& lv) { return std::clamp(lv.height, 0, kLevelMaxSize); }

bool InLevel(const TLevel& lv, int x, int y) {
  return x >= 0 && y >= 0 && x < Width(lv) && y < Height(lv);
}

int Records(int count) { return std::clamp(count, 0, kLevelMaxLinks); }

// Rule 6: no bonus letters, or exactly one of each.
void CheckLetters(const Counts& count) {
  // With B, O, N, U, S and a second O, distinct is 5 and total 6, giving the "Only one" message;
  // two Bs alone give distinct 1 and the "All" message. The loop needs the letter codes to be
  // consecutive.
  int distinct = 0, total = 0;
  for (int c = objLetterB; c <= objLetterS; ++c) {
    if (count[c] > 0) ++distinct;
    total += count[c];
  }
  if (distinct == 0 || (distinct == 5 && total == 5)) return;
  AddError(distinct == 5 ? "Only one of each BONUS letter allowed"
                         : "All BONUS letters must be present");
}

// Rule 12: every egg has a way to be destroyed.
void CheckEggs(const TLevel& lv, const Counts& count) {
  const int pads = Records(lv.numPads);
  bool fails = false;
  const int bottom = Height(lv) - 1;
  int eggs = 0;
  bool door = false;
  for (int x = 0; x < Width(lv); ++x) {
    if (lv.map[x][bottom] == objEgg) ++eggs;
    if (lv.map[x][bottom] == objDoorShut) door = true;
  }
  // Eggs in the bottom row need a shut door in that row, or as many pads aimed at the row as it
  // has eggs: two eggs with one aimed pad fail.
  if (eggs > 0 && !door) {
    int aimed = 0;
    for (int i = 0; i < pads; ++i) {
      if (lv.pads[i][3] == bottom) ++aimed;
    }
    if (aimed != eggs) fails = true;
  }
  // For the whole level, a single boulder, shut door or gloop is enough. Otherwise hidden
  // blockades and pads are counted against eggs: one blockade and one pad for three eggs gives 2 <
  // 3 and fails. Both tests share one flag, so the message appears once.
  if (count[objBoulder] == 0 && count[objDoorShut] == 0 && count[objGloop] == 0 &&
      count[objBlockadeHidden] + pads < count[objEgg]) {
    fails = true;
  }
  if (fails) AddError("One or more Eggs present that cannot be killed");
}

// Codes a transported hero survives on although the kill table marks them.
bool StopsTransport(int code) {
  switch (code) {
    // Codes 6 to 9 are the ones CheckRules adds up as safes.
    case objBoulder: case objEgg: case 6: case 7: case 8: case 9: case objCage: case objDoorShut:
    case objGateGems: case objGateSafes: case objGateTransporters: case objGateMonsters:
    case objGatePulsators:
      return true;
    default:
      return false;
  }
}

// Rule 13: transporter destinations the hero survives, inside the level.
void CheckDestinations(const TLevel& lv, const Counts& count) {
  const int trans = Records(lv.numTrans), pads = Records(lv.numPads);
  int safe = 0;
  for (int i = 0; i < trans; ++i) {
    const int dx = lv.trans[i][2], dy = lv.trans[i][3];
    if (!InLevel(lv, dx, dy)) continue;  // off the cave: never safe
    const int c = lv.map[dx][dy];
    bool ok = false;
    // The range test must come first, because the map's code is used as an index into the kill
    // table.
    if (c >= 0 && c < kObjectCodes) ok = objKillData[0][size_t(c)] == 0 || StopsTransport(c);
    // A deadly cell still passes when some pad has it as its target.
    for (int p = 0; !ok && p < pads; ++p) {
      if (lv.pads[p][2] == dx && lv.pads[p][3] == dy) ok = true;
    }
    if (ok) ++safe;
  }
  // The base is the transporters on the map, not the link records, so one without a record counts
  // as unsafe: three transporters with two records, one of them good, report 2.
  const int unsafe = count[objTransporter] - safe;
  if (unsafe != 0) AddError(std::to_string(unsafe) + " unsafe Transporter destination(s)");
}

// Pads whose bomb cell lies outside the level would blow up a cell of no
// cave.
void CheckPadTargets(const TLevel& lv) {
  int outside = 0;
  for (int p = 0; p < Records(lv.numPads); ++p) {
    if (!InLevel(lv, lv.pads[p][2], lv.pads[p][3])) ++outside;
  }
  if (outside != 0) AddError(std::to_string(outside) + " Pressure Pad target(s) outside the level");
}

}  // namespace

void CheckRules(const TLevel& lv) {
  numErrors = 0;
  Counts count{};
  const int w = Width(lv), h = Height(lv);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int c = lv.map[x][y];
      // Codes outside the table are skipped, which keeps a damaged map from writing beyond the
      // tally.
      if (c >= 0 && c < kObjectCodes) ++count[size_t(c)];
    }
  }
  const int safes = count[6] + count[7] + count[8] + count[9];

  if (count[objHero] == 0) AddError("Missing Starting Position");
  else if (count[objHero] >= 2) AddError("More than one Starting Position present");
  if (count[objExitShut] == 0) AddError("Missing Exit");
  else if (count[objExitShut] >= 2) AddError("More than one Exit present");
  // Each safe kind k needs its own key kind k. The break limits this to one message however many
  // kinds lack a key.
  for (int k = 0; k < 4; ++k) {
    if (count[size_t(objSafe + k)] > 0 && count[size_t(objKey + k)] == 0) {
      AddError("Missing Key(s) for one or more Safes");
      break;
    }
  }
  if (count[objDoorShut] > 0 && count[objDoorSwitch] == 0) AddError("Missing Time Door Switch");
  if (count[objCage] < count[objPulsator]) AddError("Not enough Cages for trapping Pulsators");
  CheckLetters(count);
  // Safes and pulsators satisfy the gem gate as well as loose gems do.
  if (count[objGateGems] > 0 && count[objGem] == 0 && safes == 0 && count[objPulsator] == 0)
    AddError("Gem Task Gate with no Gems in level");
  if (count[objGateSafes] > 0 && safes == 0) AddError("Safe Task Gate with no Safes in level");
  if (count[objGateTransporters] > 0 && count[objTransporter] == 0)
    AddError("Transporter Task Gate with no Transporters in level");
  if (count[objGateMonsters] > 0 && count[objEgg] == 0)
    AddError("Monster Task Gate with no Eggs in level");
  if (count[objGatePulsators] > 0 && count[objPulsator] == 0)
    AddError("Pulsator Task Gate with no Pulsators in level");
  // In an empty level the bottom row would be -1, which CheckEggs would use as a map index.
  if (h > 0 && w > 0) CheckEggs(lv, count);
  CheckDestinations(lv, count);
  CheckPadTargets(lv);
  if (count[objGem] + safes + count[objPulsator] + count[objEgg] + count[objTransporter] == 0)
    AddError("There are no tasks for the player to complete");
}

int CheckLevel() {
  // Cleared before the null test, so without an edit level no messages of an earlier check remain.
  numErrors = 0;
  if (!editLevel) return 0;
  GetDimensions();
  CheckRules(*editLevel);
  return 0;
}

int CreateCheckDialogue() {
  // Three messages, the widest 400 pixels, give a window of 448 by 168: labels at 24, 48 and 72,
  // and the button at 120.
  const int shown = std::min(numErrors, kMaxErrors);
  int w = 0, h = 0;
  if (shown == 0) {
    w = GetMainFontWidth("No errors found") + 48;
    h = 120;
  } else {
    for (int i = 0; i < shown; ++i) w = std::max(w, GetMainFontWidth(errorMsg[i]));
    w += 48;
    h = 24 * shown + 96;
  }
  auto d = TDialogue::Create(w, h, 1);
  if (shown == 0) {
    d->AddLabel("No errors found", w / 2, 24, 0, -1);
  } else {
    for (int i = 0; i < shown; ++i) d->AddLabel(errorMsg[i], 24, 24 + 24 * i, -1, -1);
  }
  d->AddGadget("BAC", Button, w / 2 - 48, h - 48, 96, 24, 0, "Back", 0, {});
  errDialogue = d;
  if (dialogue) dialogue->active = 0;
  menuActive = kCheckWindow;
  MouseRelease();
  FlushAll();
  return 0;
}

int CloseCheckDialogue() {
  errDialogue.reset();
  if (dialogue) dialogue->active = 1;
  menuActive = kLive;
  MouseRelease();
  FlushAll();
  return 0;
}

int CheckWindowTick() {
  // Without a window the close still runs, so menuActive cannot stay on kCheckWindow with nothing
  // to answer.
  if (!errDialogue) return CloseCheckDialogue();
  std::string answer = errDialogue->Check();
  if (answer.empty()) answer = KeyAnswer("BAC", "BAC");
  if (!answer.empty()) CloseCheckDialogue();
  return 0;
}

}  // namespace Editor
