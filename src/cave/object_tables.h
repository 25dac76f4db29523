// The object codes 0 to 168 that every cell of a level, of the cave in play
// and of the editor's map holds, and the six property tables indexed by
// code that the cave consults instead of testing codes one by one. The
// tables are constant data, built by the compiler.
#pragma once
#include <array>

constexpr int kObjectCodes = 169;  // object codes 0 to 168

constexpr int objEmpty = 0;
constexpr int objGem = 1;
constexpr int objEarth = 2;
constexpr int objBoulder = 3;
constexpr int objEgg = 4;
constexpr int objEggHatching = 5;
constexpr int objSafe = 6;  // 6 to 9: a safe of colour code - 6
constexpr int objKey = 10;  // 10 to 13: a key of colour code - 10
constexpr int objTransporter = 14;
constexpr int objCage = 15;
constexpr int objInvisibleWall = 16;
constexpr int objArrowUp = 17;
constexpr int objArrowRight = 18;
constexpr int objArrowDown = 19;
constexpr int objArrowLeft = 20;
constexpr int objGloop = 21;
constexpr int objSkull = 22;
constexpr int objHeart = 23;
constexpr int objDoorShut = 24;
constexpr int objDoorOpen = 25;
constexpr int objDoorSwitch = 26;
constexpr int objClock = 27;
constexpr int objBlockadeHidden = 28;
constexpr int objBlockade = 29;
constexpr int objPad = 30;
constexpr int objMap = 31;
constexpr int objExitShut = 32;
constexpr int objExitOpen = 33;
constexpr int objExitSwitch = 34;
constexpr int objExitSwitchArmed = 35;
constexpr int objGateGems = 36;
constexpr int objGateSafes = 37;
constexpr int objGateTransporters = 38;
constexpr int objGateMonsters = 39;
constexpr int objGatePulsators = 40;
constexpr int objLetterB = 41;
constexpr int objLetterO = 42;
constexpr int objLetterN = 43;
constexpr int objLetterU = 44;
constexpr int objLetterS = 45;
constexpr int objWall = 46;  // 46 to 103 and 108 to 165: wall pieces
constexpr int objHero = 104;
constexpr int objPulsator = 105;
constexpr int objMonster = 106;
constexpr int objCreatureBarrier = 107;
constexpr int objBoulderMoving = 166;
constexpr int objPadTarget = 167;
constexpr int objGloopOnly = 168;

// What every cell outside the cave reads as: a wall piece nothing enters.
constexpr int kOutsideCode = 46;

// Rows of objMovementData.
constexpr int kMoverHero = 0, kMoverMonster = 1, kMoverPulsator = 2, kMoverGloop = 3;

using CodeTable = std::array<int, kObjectCodes>;
using MoverTable = std::array<CodeTable, 4>;

extern const CodeTable objImages;        // frame of the tile sheet
extern const CodeTable objRollData;      // 0 flat, 1 left only, 2 right only, 3 both, 4 free
extern const MoverTable objMovementData; // [mover][code]: 1 the mover may enter
extern const MoverTable objKillData;     // row 0: 1 makes a transporter destination unsafe
extern const CodeTable objCriticalData;  // pad verdict 0, 1 or 2
extern const CodeTable objSolid;         // 1 solid for the edges of earth

// The codes a stored level may hold: 0-4, 6-15, 17-24, 26-28, 30-32, 34, 36-105.
bool IsLevelCode(int code);

// The tables are built by the compiler; kept as the start-up step.
void InitObjectTables();
