#pragma once
// Moved to game/progress (the stored progress every subsystem shares); kept for older includes.
#include "game/progress/Constants.h"
