#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Ref.h"

namespace uf {

class GameObject;

// What the player can know of the enemies: the minimap's dots (where every enemy in play is)
// and, by line of sight from the camera, which of them stand in the open with a body that can
// still be shot (a fallen enemy's colliders are gone). Nothing of an enemy's own state is read.
//
// A line of sight is cast when a question first needs it and kept for the frame: the answers
// are those of casting every line at Refresh, as nothing moves between Refresh and the bot's
// questions in the same step.
class BotEyes {
public:
    struct Enemy {
        Ref<GameObject> body;
        glm::vec3 position{0.0f};  // its feet, as the minimap places it
        glm::vec3 aim{0.0f};       // the head, or the middle of a body without one
        glm::vec3 middle{0.0f};    // half way up the body
        float distance = 0.0f;

    private:
        friend class BotEyes;
        enum class Sight : unsigned char { Unknown, Open, Hidden };
        mutable Sight head = Sight::Unknown, half = Sight::Unknown;
    };

    // Looks again from `eye`: the dots every few frames, the lines of sight every frame.
    void Refresh(const glm::vec3& eye, bool lookForDots);
    void Forget() {
        enemies_.clear();
        byDistance_.clear();
    }
    const std::vector<Enemy>& Enemies() const { return enemies_; }
    // Whether the enemy's head, its middle, or either stands in the open.
    bool HeadInSight(const Enemy& e) const;
    bool MiddleInSight(const Enemy& e) const;
    bool InSight(const Enemy& e) const { return HeadInSight(e) || MiddleInSight(e); }
    // The nearest enemy in sight, or null.
    const Enemy* NearestInSight() const;
    const Enemy* NearestDot() const;
    // How many stand in sight within the distance, counted no further than `enough` (the lines
    // to the rest are not cast).
    int InSightWithin(float metres, int enough) const;

    // The ray the guns and the zombies' eyes stop at: walls, props, bodies.
    static int SightMask();
    static bool LineOfSight(const glm::vec3& eye, const glm::vec3& point, const GameObject* body);

private:
    void CollectDots();
    bool Sees(const glm::vec3& point, const GameObject* body) const;
    std::vector<Enemy> enemies_;
    std::vector<const Enemy*> byDistance_;  // nearest first (ties in the list's order)
    glm::vec3 eye_{0.0f};
    int mask_ = 0;  // SightMask, read at Refresh
};

}  // namespace uf
