#pragma once

namespace uf {

class MoveBetweenPointsHelperScript;
class ReadContext;

// What the checkpoint scene's route must hold together for the mover, checked when the file is
// read: a route and levels at all, a checkpoint object for every level, no empty places, and
// counts that line up, so that the number of checkpoints of the levels before a level is where
// that level's first checkpoint stands in the route, and the route ends with one place that is
// never walked to.
class CheckpointRouteCheck {
public:
    static void Check(const MoveBetweenPointsHelperScript& mover, ReadContext& ctx);

private:
    static int CheckLevels(const MoveBetweenPointsHelperScript& mover, ReadContext& ctx);
    static void CheckLocations(const MoveBetweenPointsHelperScript& mover, int checkpoints, ReadContext& ctx);
};

}  // namespace uf
