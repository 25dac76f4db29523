// The front-end menu tables: item texts, counts, widths and help lines.
#pragma once

// Fills the menu tables; measures the items in the main font.
void BuildMenuTables();
