// Paths and names that start-up sets first. Every folder path ends in "/".
#pragma once
#include <string>

extern std::string appName;           // executable name + ".app"
extern std::string pathUserData;      // the user's documents folder
extern std::string pathCommonData;    // the user-data folder
extern std::string pathGameData;      // appName + "/Contents/Resources/Data/"
extern std::string pathLevelsBackup;  // pathGameData + "Levels/"
extern std::string pathMusic;         // pathGameData + "Music/"
extern std::string pathLevels;        // the user's level-set folder
extern std::string pathProfiles;      // the user's profile folder
extern std::string username;          // from USER, first letter upper-cased
extern std::string KM_mapFolder;      // keyboard-layout folder, no trailing "/"
