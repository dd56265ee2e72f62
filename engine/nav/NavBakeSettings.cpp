/*
 * Replaces unusable bake settings with the defaults and feeds the settings to a hasher. Sanitized
 * works on a copy, field by field, while HashInto uses the values as they stand, so a caller
 * wanting corrected values hashed must call Sanitized first.
 */
#include "engine/nav/NavBakeSettings.h"

#include <cmath>

#include "engine/nav/NavHasher.h"

namespace uf {

namespace {
void KeepPositive(float& value, float fallback) {
    // Written as a negation so that NaN, which fails every comparison, also gets the fallback.
    if (!(value > 0.0f) || !std::isfinite(value)) value = fallback;
}
}  // namespace

NavBakeSettings NavBakeSettings::Sanitized() const {
    const NavBakeSettings d;
    NavBakeSettings s = *this;
    KeepPositive(s.agentRadius, d.agentRadius);
    KeepPositive(s.agentHeight, d.agentHeight);
    // Zero is a valid climb, so KeepPositive does not fit here.
    if (!(s.agentMaxClimb >= 0.0f) || !std::isfinite(s.agentMaxClimb)) s.agentMaxClimb = d.agentMaxClimb;
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope <= 90.0f)) s.agentMaxSlope = d.agentMaxSlope;
    KeepPositive(s.cellSize, d.cellSize);
    KeepPositive(s.cellHeight, d.cellHeight);
    if (s.tileSize < 16 || s.tileSize > 1024) s.tileSize = d.tileSize;
    if (!(s.minRegionArea >= 0.0f)) s.minRegionArea = d.minRegionArea;
    if (!(s.mergeRegionArea >= 0.0f)) s.mergeRegionArea = d.mergeRegionArea;
    KeepPositive(s.maxEdgeLength, d.maxEdgeLength);
    KeepPositive(s.maxEdgeError, d.maxEdgeError);
    KeepPositive(s.detailSampleDistance, d.detailSampleDistance);
    KeepPositive(s.detailMaxError, d.detailMaxError);
    return s;
}

void NavBakeSettings::HashInto(NavHasher& hasher) const {
    // A new setting must be added here, or two bakes differing only in it would hash alike.
    for (float v : {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight, minRegionArea,
                    mergeRegionArea, maxEdgeLength, maxEdgeError, detailSampleDistance, detailMaxError})
        hasher.Value(v);
    hasher.Value(tileSize);
}

}  // namespace uf
