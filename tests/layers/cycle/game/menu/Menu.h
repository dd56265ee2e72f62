#pragma once
// ...and the menu calls the ads: the two folders include each other.
#include "game/ads/Ads.h"
