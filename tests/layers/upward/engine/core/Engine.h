#pragma once
// An engine file that reaches up into the game: refused.
#include "game/menu/Menu.h"
