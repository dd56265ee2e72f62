#pragma once

namespace uf {

class GameObject;

// Which kind of enemy an object of the level's chosen list is, for the rules that treat kinds
// apart (a breaking prop hurts zombies and dogs, not soldiers).
class EnemyKinds {
public:
    // The object or one of its descendants carries the zombie dog's controller.
    static bool IsDog(const GameObject& enemy);
};

}  // namespace uf
