#pragma once
// Moved to engine/base (a seeded generator any subsystem may use); kept for older includes.
#include "engine/base/Xorshift32.h"
