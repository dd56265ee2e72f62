#pragma once
#include <functional>

namespace uf {

// Where the kits' enemies reach the level that owns them: a turret counts itself in when it
// starts, and every kit enemy (zombie, turret, shooter) reports its kill once. The game fills
// these in at start-up; without a game they do nothing.
class LevelHooks {
public:
    using Hook = std::function<void()>;
    // Function-local, so a game filling them from its own start-up code finds them built.
    static Hook& enemyAdded();
    static Hook& enemyKilled();

    static void EnemyAdded();
    static void EnemyKilled();
};

}  // namespace uf
