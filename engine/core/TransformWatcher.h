#pragma once

namespace uf {

class Transform;

// Hears when the world pose of the transform it watches may have changed since the watcher last
// said it had seen it (Transform::MarkSeen): one who keeps a copy of a pose (physics does) looks
// again only after a call, instead of comparing every watched transform every time. The call
// comes during the write that changed the pose (its own values, an ancestor's or a parent), at
// most once until the next MarkSeen: note it, and read the transform later.
class TransformWatcher {
public:
    TransformWatcher() = default;
    virtual ~TransformWatcher();
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

    // Watches `transform` from now on (null: nothing).
    void Watch(const Transform* transform);
    const Transform* watched() const { return watched_; }

    virtual void TransformMoved() = 0;

private:
    friend class Transform;
    const Transform* watched_ = nullptr;
};

}  // namespace uf
