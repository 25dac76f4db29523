// The key-redefinition dialogue's capture state.
#pragma once

// Pointer position noted when a mouse capture begins; MouseWait measures
// the movement from it.
extern int lastMx, lastMy;
