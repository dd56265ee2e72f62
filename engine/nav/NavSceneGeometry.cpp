#include "engine/nav/NavSceneGeometry.h"

#include "engine/core/Engine.h"

namespace uf {

NavGeometry NavSceneGeometry::Gather(const Engine&) { return {}; }

}  // namespace uf
