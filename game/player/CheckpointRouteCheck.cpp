/*
 * Checks the levels' checkpoint objects against the single flat list of places to walk to.
 * CheckLevels runs first because its total is what CheckLocations measures the list by. The nested
 * PointerScope objects tell the context which list and entry an error belongs to, each until its
 * block ends.
 */
#include "game/player/CheckpointRouteCheck.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "game/player/MoveBetweenPointsHelperScript.h"

namespace uf {

void CheckpointRouteCheck::Check(const MoveBetweenPointsHelperScript& mover, ReadContext& ctx) {
    const int checkpoints = CheckLevels(mover, ctx);
    CheckLocations(mover, checkpoints, ctx);
    // TestLevel is judged only while Test is on; with three entries in LevelGObjs it may be 0, 1
    // or 2.
    if (mover.Test && (mover.TestLevel < 0 || mover.TestLevel >= static_cast<int>(mover.LevelGObjs.size())))
        ctx.Error("TestLevel " + std::to_string(mover.TestLevel) + " is not a level of LevelGObjs");
}

// Returns the number of checkpoints of all levels together.
int CheckpointRouteCheck::CheckLevels(const MoveBetweenPointsHelperScript& mover, ReadContext& ctx) {
    PointerScope levels(ctx, "LevelGObjs");
    if (mover.LevelGObjs.size() < 2)
        ctx.Error("LevelGObjs needs at least one level to play and the closing entry that is never played");
    int checkpoints = 0;
    // The closing entry goes through the same tests as the played levels, so it too needs at least
    // one object, and its objects are counted.
    for (std::size_t k = 0; k < mover.LevelGObjs.size(); ++k) {
        PointerScope level(ctx, k);
        PointerScope go(ctx, "GO");
        const auto& objects = mover.LevelGObjs[k].GO;
        if (objects.empty()) ctx.Error("level " + std::to_string(k) + " has no checkpoint objects (GO is empty)");
        for (std::size_t j = 0; j < objects.size(); ++j)
            if (!objects[j]) {
                PointerScope entry(ctx, j);
                ctx.Error("level " + std::to_string(k) + " checkpoint object " + std::to_string(j) + " is not set");
            }
        // Unset objects are counted as well, so a missing reference is reported once and does not
        // also upset the comparison with MoveLocations.
        checkpoints += static_cast<int>(objects.size());
    }
    return checkpoints;
}

void CheckpointRouteCheck::CheckLocations(const MoveBetweenPointsHelperScript& mover, int checkpoints,
                                          ReadContext& ctx) {
    PointerScope locations(ctx, "MoveLocations");
    const int count = static_cast<int>(mover.MoveLocations.size());
    // Returning here keeps an empty list from being reported a second time as a wrong count.
    if (count == 0) {
        ctx.Error("MoveLocations is empty: there is nowhere to walk");
        return;
    }
    for (int i = 0; i < count; ++i)
        if (!mover.MoveLocations[static_cast<std::size_t>(i)]) {
            PointerScope entry(ctx, static_cast<std::size_t>(i));
            ctx.Error("MoveLocations[" + std::to_string(i) + "] is not set");
        }
    // Levels with 3, 2 and 1 objects make 6 checkpoints and need 7 places: the levels start at
    // places 0, 3 and 5, and place 6 closes the route. One place too few or too many is an error.
    if (count != checkpoints + 1)
        ctx.Error("MoveLocations has " + std::to_string(count) + " places for " + std::to_string(checkpoints) +
                  " checkpoint objects in LevelGObjs; it needs one per checkpoint, in the levels' order, and one "
                  "closing place that is never walked to (" +
                  std::to_string(checkpoints + 1) + ")");
}

}  // namespace uf
