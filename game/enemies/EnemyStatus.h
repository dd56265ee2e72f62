#pragma once

namespace uf {

class GameObject;

// Whether one of a level's enemies still fights, by whichever kind of enemy it is: a zombie, a
// zombie dog (under its holder), an enemy soldier, a turret soldier or a turret.
class EnemyStatus {
public:
    // True when `enemy` is dead or destroyed, or gone from the scene (null). Something that is
    // none of the enemies above is down only once it is gone.
    static bool Down(const GameObject* enemy);
};

}  // namespace uf
