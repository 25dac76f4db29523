// The object property tables, indexed by object code.
#pragma once

constexpr int kObjectCodes = 169;  // object codes 0 to 168

// Fills the property tables from the built-in constants.
void InitObjectTables();
