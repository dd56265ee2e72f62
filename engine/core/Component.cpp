/*
 * Registers Component under Object and forwards lookups to the owning game object. Before
 * attachment transform() returns null, while the name and tag methods dereference gameObject_ and
 * need it set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Component, Object) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->tag == tag; }

}  // namespace uf
