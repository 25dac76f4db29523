/*
 * Defines the editor's shared variables with the values they hold before the editor is first
 * entered. The parts of the editor communicate through them rather than through parameters.
 */
#include "editor/editor_state.h"

namespace Editor {

int editorActive = 0;
int editorState = kSetMenu;
int menuActive = kLive;
int forceCreate = kForceNone;
std::string lastSet;
int currentEditLevel = -1;
int saved = 1;
int newLevel = 0;
int test = 0;

// Each inner brace is one palette row, read left to right. Moving a code here moves both its
// picture and its clickable cell, as BuildPalette takes both from this table.
const int kPaletteTable[kPanelRows][kPanelColumns] = {
    {0, 1, 2, 3, -1, 57, 61, 58, -1, 66},       {6, 7, 8, 9, -1, 64, 56, 62, -1, 70},
    {10, 11, 12, 13, -1, 60, 63, 59, -1, 68},   {104, 23, 31, 27, -1, -1, -1, -1, -1, -1},
    {17, 18, 19, 20, -1, 69, 71, 67, -1, 65},   {105, 15, 4, 22, -1, -1, -1, -1, -1, -1},
    {36, 41, 21, 28, -1, 73, 77, 74, -1, 82},   {37, 42, 14, 30, -1, 80, 72, 78, -1, 86},
    {38, 43, 26, 24, -1, 76, 79, 75, -1, 84},   {39, 44, 34, 32, -1, -1, -1, -1, -1, -1},
    {40, 45, -1, -1, -1, 85, 87, 83, -1, 81},   {-1, -1, -1, 51, -1, -1, -1, -1, -1, -1},
    {-1, 52, -1, -1, -1, 89, 93, 90, -1, 98},   {55, 46, 53, -1, -1, 96, 88, 94, -1, 102},
    {-1, 54, -1, -1, -1, 92, 95, 91, -1, 100},  {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {47, 48, 50, 49, -1, 101, 103, 99, -1, 97},
};
int objectPanel[kPanelColumns][kPanelRows] = {};
platform::ImageRef imgObjPanel;
// Code 1 stands in column 1 of row 0, so the starting corner is 16, 0; the three values must
// agree.
int currentObject = 1;
int currentObjPanX = 16, currentObjPanY = 0;

int copyMode = 0;
int copyFromX1 = 0, copyFromY1 = 0;
int copyFromX2 = 0, copyFromY2 = 0;
int copyToX = 0, copyToY = 0;
int copyWidth = 0, copyHeight = 0;
int copyPixWidth = 0, copyPixHeight = 0;
int copyBuffer[64][64] = {};

}  // namespace Editor
