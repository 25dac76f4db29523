/*
 * Holds the program-wide path and name strings, empty until set except for KM_mapFolder.
 */
#include "core/paths.h"

std::string appName;
std::string pathUserData;
std::string pathCommonData;
std::string pathGameData;
std::string pathLevelsBackup;
std::string pathMusic;
std::string pathLevels;
std::string pathProfiles;
std::string username;
std::string KM_mapFolder = "/Data/Key Maps/Mac";
