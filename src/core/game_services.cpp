/*
 * Services returns the installed object, or the do-nothing defaults while none is set.
 */
#include "core/game_services.h"

namespace {
GameServices defaults;
GameServices* installed = nullptr;
}  // namespace

GameServices& Services() { return installed ? *installed : defaults; }
void SetGameServices(GameServices* services) { installed = services; }
