// TEMPORARY stand-in until the menu module lands: the tables stay empty.
#include "ui/menu_tables.h"

void BuildMenuTables() {}
