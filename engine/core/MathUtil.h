#pragma once
// Moved to engine/base (below the registry); this path is kept for older includes.
#include "engine/base/MathUtil.h"
