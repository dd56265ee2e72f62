#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Ref.h"

namespace uf {

class GameObject;

// What the player can know of the enemies: the minimap's dots (where every enemy in play is)
// and, by line of sight from the camera, which of them stand in the open with a body that can
// still be shot (a fallen enemy's colliders are gone). Nothing of an enemy's own state is read.
class BotEyes {
public:
    struct Enemy {
        Ref<GameObject> body;
        glm::vec3 position{0.0f};  // its feet, as the minimap places it
        glm::vec3 aim{0.0f};       // the head, or the middle of a body without one
        glm::vec3 middle{0.0f};    // half way up the body
        bool headInSight = false;
        bool middleInSight = false;
        float distance = 0.0f;
        bool inSight = false;
    };

    // Looks again from `eye`: the dots every few frames, the lines of sight every frame.
    void Refresh(const glm::vec3& eye, bool lookForDots);
    void Forget() { enemies_.clear(); }
    const std::vector<Enemy>& Enemies() const { return enemies_; }
    // The nearest enemy in sight, or null.
    const Enemy* NearestInSight() const;
    const Enemy* NearestDot() const;
    int InSightWithin(float metres) const;

    // The ray the guns and the zombies' eyes stop at: walls, props, bodies.
    static int SightMask();
    static bool LineOfSight(const glm::vec3& eye, const glm::vec3& point, const GameObject* body);

private:
    void CollectDots();
    std::vector<Enemy> enemies_;
};

}  // namespace uf
