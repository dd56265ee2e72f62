/*
 * Registers a watcher with at most one transform, leaving the old one before joining the next, and
 * on destruction.
 */
#include "engine/core/TransformWatcher.h"

#include "engine/core/Transform.h"

namespace uf {

TransformWatcher::~TransformWatcher() { Watch(nullptr); }

void TransformWatcher::Watch(const Transform* transform) {
    if (transform == watched_) return;
    if (watched_) watched_->RemoveWatcher(this);
    watched_ = transform;
    if (watched_) watched_->AddWatcher(this);
}

}  // namespace uf
