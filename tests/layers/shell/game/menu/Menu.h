#pragma once
// Game code reaching into the program shell: refused.
#include "engine/app/Runner.h"
