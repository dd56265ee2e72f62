/*
 * Keeps a list of enemies and answers which of them can be seen from the eye. Refresh comes before
 * the queries: it updates positions, sorts by distance and forgets old sight results. The queries
 * then cast lines only when an answer is needed and keep it until the next Refresh.
 */
#include "game/autoplay/BotEyes.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace uf {

namespace {

// Tags the minimap draws as enemies.
const char* const kEnemyTags[] = {"KrelZombie", "ShooterAI", "Turret"};

// Climbs from the hit transform to the root, so a hit on a limb or head counts as a hit on the
// body. A null hit gives false.
bool IsPartOf(const Transform* hit, const GameObject* body) {
    for (const Transform* t = hit; t; t = t->parent())
        if (t->gameObject() == body) return true;
    return false;
}

// A head or other tagged part hangs under its body; the minimap shows the body only.
bool IsBody(const GameObject& go) {
    if (go.layer == LayerMask::NameToLayer("Ignore Raycast")) return false;
    const Transform* parent = go.transform()->parent();
    // An enemy below a parent with a different tag still counts as a body; only a parent with the
    // same tag makes it a part.
    return !parent || parent->gameObject()->tag != go.tag;
}

glm::vec3 AimPointOf(const GameObject& body) {
    if (const Transform* head = body.transform()->Find("Head"))
        if (head->gameObject()->activeInHierarchy()) return head->position();
    const bool turret = body.tag == "Turret";
    // Without an active head the aim is a fixed height above the body's position: 0.5 for a
    // turret, 1.1 for the others.
    return body.transform()->position() + glm::vec3(0.0f, turret ? 0.5f : 1.1f, 0.0f);
}

}  // namespace

int BotEyes::SightMask() {
    int mask = 0;
    for (const char* name : {"Default", "KrelZombie", "Target", "Obstacle", "CutScene"}) {
        const int layer = LayerMask::NameToLayer(name);
        // A negative layer is skipped, because shifting by a negative amount is undefined.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

namespace {
bool LineOfSightWith(int mask, const glm::vec3& eye, const glm::vec3& point, const GameObject* body) {
    RaycastHit hit;
    // A line that hits nothing counts as no sight: the cast has to end on a collider belonging to
    // the body.
    if (!Physics::Linecast(eye, point, hit, mask, QueryTriggerInteraction::Ignore)) return false;
    return IsPartOf(hit.transform, body) || (hit.collider && IsPartOf(hit.collider->transform(), body));
}
}  // namespace

bool BotEyes::LineOfSight(const glm::vec3& eye, const glm::vec3& point, const GameObject* body) {
    return LineOfSightWith(SightMask(), eye, point, body);
}

bool BotEyes::Sees(const glm::vec3& point, const GameObject* body) const {
    return LineOfSightWith(mask_, eye_, point, body);
}

void BotEyes::CollectDots() {
    std::vector<Enemy> seen;
    // One pass over the live objects for every enemy tag.
    Engine::Current().ForEachObject(
        [&](GameObject& go) {
            for (const char* tag : kEnemyTags)
                if (go.tag == tag && IsBody(go)) {
                    Enemy e;
                    e.body = &go;
                    seen.push_back(e);
                }
        },
        false);
    enemies_ = std::move(seen);
}

void BotEyes::Refresh(const glm::vec3& eye, bool lookForDots) {
    // Without a new look the old list stays, so enemies that appeared since are missing, but known
    // ones still get fresh positions.
    if (lookForDots) CollectDots();
    // Has to come before byDistance_ is filled: erasing shifts the elements, and byDistance_ holds
    // pointers into enemies_.
    std::erase_if(enemies_, [](const Enemy& e) { return !e.body.get() || !e.body->activeInHierarchy(); });
    eye_ = eye;
    mask_ = SightMask();
    byDistance_.clear();
    for (Enemy& e : enemies_) {
        GameObject* body = e.body.get();
        e.position = body->transform()->position();
        e.aim = AimPointOf(*body);
        e.distance = glm::length(e.aim - eye);
        // The head first; a body half behind a car still shows its middle.
        e.middle = e.position + glm::vec3(0.0f, 0.65f * (e.aim.y - e.position.y), 0.0f);
        // Eye and enemies may have moved, so both answers go back to Unknown and are cast again on
        // demand.
        e.head = e.half = Enemy::Sight::Unknown;
        byDistance_.push_back(&e);
    }
    std::stable_sort(byDistance_.begin(), byDistance_.end(),
                     [](const Enemy* a, const Enemy* b) { return a->distance < b->distance; });
}

bool BotEyes::HeadInSight(const Enemy& e) const {
    // The cast runs once per Refresh; later calls reuse the stored Open or Hidden.
    if (e.head == Enemy::Sight::Unknown) e.head = Sees(e.aim, e.body.get()) ? Enemy::Sight::Open : Enemy::Sight::Hidden;
    return e.head == Enemy::Sight::Open;
}

bool BotEyes::MiddleInSight(const Enemy& e) const {
    if (e.half == Enemy::Sight::Unknown)
        e.half = Sees(e.middle, e.body.get()) ? Enemy::Sight::Open : Enemy::Sight::Hidden;
    return e.half == Enemy::Sight::Open;
}

// Nearest first, so the lines beyond the first enemy in sight are never cast.
const BotEyes::Enemy* BotEyes::NearestInSight() const {
    for (const Enemy* e : byDistance_)
        if (InSight(*e)) return e;
    return nullptr;
}

const BotEyes::Enemy* BotEyes::NearestDot() const { return byDistance_.empty() ? nullptr : byDistance_.front(); }

int BotEyes::InSightWithin(float metres, int enough) const {
    int count = 0;
    for (const Enemy* e : byDistance_) {
        // The list is sorted, so everything after the first enemy beyond the range is too far as
        // well. Stopping at enough saves casts: with enough at 2, a third enemy in sight is never
        // tested.
        if (e->distance > metres || count >= enough) break;
        count += InSight(*e) ? 1 : 0;
    }
    return count;
}

}  // namespace uf
