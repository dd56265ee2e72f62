/*
 * Edits Bullet's two broadphase trees directly: set 0 holds the moving objects, set 1 the fixed
 * ones. Take pulls a proxy out of set 0 and its stage list and queues it; Finish gathers the fixed
 * tree's leaves, adds one for each queued proxy, sorts them and builds a balanced tree in place of
 * the old one. In between, a queued proxy has no leaf in either tree, so the batch has to be
 * finished before the world is stepped or queried.
 */
#include "engine/physics/StaticTreeBuilder.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <algorithm>
#include <cstdint>
#include <new>

namespace uf {

namespace {

// Bullet keeps the objects of each stage in a list through their links.
void Unlink(btDbvtProxy* item, btDbvtProxy*& list) {
    // links[0] is the item before and links[1] the one after; with none before, the item is the
    // head of the list.
    if (item->links[0]) item->links[0]->links[1] = item->links[1];
    else list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
    item->links[0] = item->links[1] = nullptr;
}

void Append(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

// Nodes as the tree makes them, so that it can delete them as its own.
btDbvtNode* NewNode() { return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode(); }

// Every leaf of the tree; its inner nodes are deleted.
void TakeLeaves(btDbvtNode* node, std::vector<btDbvtNode*>& leaves) {
    if (!node) return;
    if (node->isleaf()) {
        leaves.push_back(node);
        return;
    }
    // Both children are visited before the node is freed, since it holds the pointers to them.
    TakeLeaves(node->childs[0], leaves);
    TakeLeaves(node->childs[1], leaves);
    btAlignedFree(node);
}

std::uint32_t Spread(std::uint32_t v) {  // 10 bits to every third of 30
    // Each line splits the bits into smaller groups further apart, until two zeros follow each
    // bit: 5 (binary 101) becomes 65 (1000001).
    v = (v * 0x00010001u) & 0xFF0000FFu;
    v = (v * 0x00000101u) & 0x0F00F00Fu;
    v = (v * 0x00000011u) & 0xC30C30C3u;
    v = (v * 0x00000005u) & 0x49249249u;
    return v;
}

struct Keyed {
    std::uint32_t key;
    btDbvtNode* leaf;
};

// A balanced tree over leaves[begin, end), which lie along the curve: halves become subtrees.
btDbvtNode* Build(std::vector<Keyed>& leaves, std::size_t begin, std::size_t end, btDbvtNode* parent) {
    // Needs at least one leaf: an empty range would never reach this case. Five leaves split into
    // two and three.
    if (end - begin == 1) {
        leaves[begin].leaf->parent = parent;
        return leaves[begin].leaf;
    }
    btDbvtNode* node = NewNode();
    node->parent = parent;
    const std::size_t mid = begin + (end - begin) / 2;
    node->childs[0] = Build(leaves, begin, mid, node);
    node->childs[1] = Build(leaves, mid, end, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// Sorts the leaves along a Morton curve through the box around their centres.
void SortAlongCurve(std::vector<Keyed>& leaves) {
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const Keyed& k : leaves) {
        const btVector3 c = k.leaf->volume.Center();
        lo.setMin(c);
        hi.setMax(c);
    }
    const btVector3 size = hi - lo;
    const auto cell = [](btScalar at, btScalar from, btScalar extent) {
        // The centres all share this coordinate: they get cell 0 rather than 0 / 0.
        if (!(extent > 0)) return 0u;
        const btScalar t = (at - from) / extent * 1023.0f;
        return static_cast<std::uint32_t>(std::clamp<btScalar>(t, 0, 1023));
    };
    for (Keyed& k : leaves) {
        const btVector3 c = k.leaf->volume.Center();
        // The bits interleave as x, y, z from the top, so cell (1, 0, 1) gets key 5.
        k.key = (Spread(cell(c.x(), lo.x(), size.x())) << 2) | (Spread(cell(c.y(), lo.y(), size.y())) << 1) |
                Spread(cell(c.z(), lo.z(), size.z()));
    }
    std::stable_sort(leaves.begin(), leaves.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
}

}  // namespace

void StaticTreeBuilder::Take(btCollisionObject& object) {
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return;
    // The tree disposes of the leaf node here, so the proxy's pointer is cleared. Unlink still
    // needs the old stage to find the right list.
    broadphase_.m_sets[0].remove(proxy->leaf);
    proxy->leaf = nullptr;
    Unlink(proxy, broadphase_.m_stageRoots[proxy->stage]);
    taken_.push_back(proxy);
}

void StaticTreeBuilder::Finish() {
    if (taken_.empty()) return;
    btDbvt& fixed = broadphase_.m_sets[1];
    std::vector<btDbvtNode*> old;
    old.reserve(static_cast<std::size_t>(fixed.m_leaves));
    // The old inner nodes are gone after this, so `m_root` must not be followed until Build has
    // given the new one.
    TakeLeaves(fixed.m_root, old);
    std::vector<Keyed> leaves;
    leaves.reserve(old.size() + taken_.size());
    for (btDbvtNode* leaf : old) leaves.push_back({0, leaf});
    for (btDbvtProxy* proxy : taken_) {
        btDbvtNode* leaf = NewNode();
        leaf->volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        leaf->data = proxy;
        // A null second child is how Bullet tells a leaf from an inner node.
        leaf->childs[1] = nullptr;
        proxy->leaf = leaf;
        proxy->stage = btDbvtBroadphase::STAGECOUNT;
        Append(proxy, broadphase_.m_stageRoots[btDbvtBroadphase::STAGECOUNT]);
        leaves.push_back({0, leaf});
    }
    SortAlongCurve(leaves);
    fixed.m_root = Build(leaves, 0, leaves.size(), nullptr);
    fixed.m_leaves = static_cast<int>(leaves.size());
    fixed.m_opath = 0;
    taken_.clear();
}

}  // namespace uf
