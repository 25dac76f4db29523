// The ordered object list is a header-only template; this unit makes it a
// module of the platform base, below the screen, for the simulation to use.
#include "platform/object_list.h"
