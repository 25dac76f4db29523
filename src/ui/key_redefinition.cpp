/*
 * Storage for the point a mouse capture starts from, initially 0, 0.
 */
#include "ui/key_redefinition.h"

int lastMx = 0, lastMy = 0;
