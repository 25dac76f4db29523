// TEMPORARY stand-in until the cave module lands: the tables stay empty.
#include "cave/object_tables.h"

void InitObjectTables() {}
