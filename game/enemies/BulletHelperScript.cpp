/*
 * Deactivates and destroys the bullet at its first collision; the flag makes further contacts
 * reported before the removal completes return early, so one bullet is handled once.
 */
#include "game/enemies/BulletHelperScript.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(BulletHelperScript, Behaviour) {}

void BulletHelperScript::OnCollisionEnter(const Collision& collision) {
    if (spent_) return;
    spent_ = true;
    Debug::Log("BulletHelperScript: hit " + (collision.gameObject ? collision.gameObject->name : std::string("?")));
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

}  // namespace uf
