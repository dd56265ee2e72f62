#pragma once

namespace uf {

// Where the checkpoint journey stands for the whole process: the level being played, raised by
// the level controller at every cleared section and cleared by the menu. The checkpoint mover
// reads and shows it as MoveBetweenPointsHelperScript.LevelToRestartFrom; it lives here so the
// level and the menu need not know the mover.
class CheckpointProgress {
public:
    static int LevelToRestartFrom;
};

}  // namespace uf
