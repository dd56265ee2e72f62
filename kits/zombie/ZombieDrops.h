#pragma once

namespace uf {

class GameObject;

// A dead zombie leaves what its object carries to drop: the first component that offers a
// "Drop" operation taking the fade delay (the game's item drops) is called with it.
class ZombieDrops {
public:
    static void Drop(GameObject& zombie, float fadeDelay);
};

}  // namespace uf
