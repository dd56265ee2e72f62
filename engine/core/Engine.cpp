/*
 * Drives the world through one frame at a time and owns the scenes whose objects take part in it.
 * Behaviours join one list in creation order, get Awake and OnEnable as soon as they are active,
 * and Start at the beginning of a later pass over the pending starts. Destroy and RequestLoad
 * merely queue work, which EndOfFrame carries out after the frame's passes are over. A new scene
 * is built in staging without lifecycle calls, then CommitStaging unloads the old scenes and wakes
 * the new one. Object lookups keep their lists until HierarchyVersion says the tree has changed.
 */
#include "engine/core/Engine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include <algorithm>
#include <cstdio>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneVariants.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

namespace {
Engine* current = nullptr;
// A longer frame counts as a third of a second of game time, so a stall can't set off a long run
// of catch-up steps: with steps of 0.02 and a time scale of 1, at most 17.
constexpr double kMaxFrameLength = 1.0 / 3.0;
// Lets a step run when rounding leaves the accumulator a hair short of it; the tiny negative
// remainder is carried into the next frame.
constexpr double kStepEpsilon = 1e-7;
}  // namespace

// The local static is built on first use, so factories can be added during static initialisation,
// whatever order the files' statics run in.
std::vector<EngineSystemFactory>& EngineSystemRegistry::Factories() {
    static std::vector<EngineSystemFactory> factories;
    return factories;
}

bool EngineSystemRegistry::Add(EngineSystemFactory factory) {
    Factories().push_back(std::move(factory));
    return true;
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) {
    if (current) {
        std::fprintf(stderr, "fatal: a second engine was created while one is running\n");
        std::abort();
    }
    current = this;
    ObjectWorld::SetCurrent(this);
    Time::Reset(options.fixedDeltaTime);
    Random::InitState(options.seed);
    TypeRegistry::Instance().ResetStatics();
    Debug::Clear();
    Input::Reset();
    dontDestroy_ = std::make_unique<Scene>();
    dontDestroy_->name = "DontDestroyOnLoad";
    // Sorted by order and then name, so the systems' sequence doesn't depend on which file
    // registered first. EachSystem and the profile's parts follow this same sequence.
    auto factories = EngineSystemRegistry::Factories();
    std::sort(factories.begin(), factories.end(),
              [](const auto& a, const auto& b) { return a.order != b.order ? a.order < b.order : a.name < b.name; });
    for (const auto& f : factories) systems_.push_back(f.make());
    // The counter outlives the engine, so a later engine gets a new number and System() won't
    // return a pointer remembered from an earlier one.
    static std::uint64_t runs = 0;
    run_ = ++runs;
}

Engine::~Engine() {
    DiscardStaging();
    // Tear-down makes no lifecycle calls: the world simply ends.
    for (auto& scene : scenes_)
        for (GameObject* root : std::vector<GameObject*>(scene->roots_)) DeleteTree(root);
    for (GameObject* root : std::vector<GameObject*>(dontDestroy_->roots_)) DeleteTree(root);
    run_ = 0;
    // The systems go after the scene objects are deleted, so a component's destructor can still
    // look one up.
    systems_.clear();
    ObjectWorld::SetCurrent(nullptr);
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) {
        std::fprintf(stderr, "fatal: no engine is running\n");
        std::abort();
    }
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

// ---------------------------------------------------------------- the frame

template <class Fn>
void Engine::ForEachLive(std::uint8_t phase, Fn fn) {
    const std::size_t count = behaviours_.size();  // ones added during the pass start next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (skipPhases_[i] & (phase | kAsleep)) continue;
        // Read by index because `fn` may add behaviours and move the vector. A removed behaviour
        // leaves null here until the next compaction.
        Behaviour* b = behaviours_[i];
        if (b && b->live_ && b->started_) fn(b);
    }
}

void Engine::SkipPhase(const Behaviour* b, std::uint8_t phase) {
    // The slot must still hold this behaviour, or the mark would land on another one's entry.
    // Phase marks are only added: NoteAwake changes no bit but kAsleep.
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) skipPhases_[b->slot_] |= phase;
}

// Kept beside the list so the frame's passes need not visit the many sleeping behaviours
// (pooled bullets, enemies not yet in play, hidden panels) to find them asleep.
void Engine::NoteAwake(const Behaviour* b) {
    // Must follow each change of live_ or started_, or the passes would go by a stale mark. A
    // behaviour already taken off the list is ignored.
    if (b->slot_ >= behaviours_.size() || behaviours_[b->slot_] != b) return;
    std::uint8_t& marks = skipPhases_[b->slot_];
    // Phase marks outlast sleep: 0x81 becomes 0x01 on waking and 0x81 again on going back to
    // sleep.
    marks = b->live_ && b->started_ ? marks & ~kAsleep : marks | kAsleep;
}

namespace {
double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// "uf::PhysicsWorld" as "PhysicsWorld".
std::string SystemName(const EngineSystem& system) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which accepts null
    // too. On failure the raw type name is used.
    char* demangled = abi::__cxa_demangle(typeid(system).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(system).name();
    std::free(demangled);
    if (name.starts_with("uf::")) name.erase(0, 4);
    return name;
}
}  // namespace

void Engine::SetProfiling(bool on) {
    profiling_ = on;
    profile_ = {};
}

void Engine::ResetProfile() {
    // Part 0 is the behaviours and system i is part i + 1, so three systems make four parts. Names
    // are built when the count differs; otherwise the times are just set to zero.
    if (profile_.parts.size() != systems_.size() + 1) {
        profile_.parts.assign(1, {"behaviours", 0.0});
        for (const auto& s : systems_) profile_.parts.push_back({SystemName(*s), 0.0});
    }
    for (auto& part : profile_.parts) part.seconds = 0.0;
}

void Engine::AddTime(std::size_t part, ProfileClock::time_point since) {
    profile_.parts[part].seconds += Seconds(ProfileClock::now() - since);
}

void Engine::Frame(double realDeltaTime) {
    realDeltaTime = std::max(realDeltaTime, 0.0);
    // Only game time is capped and scaled. A frame of 0.5 s at time scale 2 gives an unscaled
    // delta of 0.333 and a delta of 0.667, while real time advances by the full 0.5.
    const double frameLength = std::min(realDeltaTime, kMaxFrameLength);
    const double scaled = frameLength * Time::timeScale_;
    Time::unscaledDeltaTime_ = static_cast<float>(frameLength);
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::time_ += scaled;
    Time::realTime_ += realDeltaTime;
    Time::inFrame_ = true;

    const auto frameStart = ProfileClock::now();
    if (profiling_) ResetProfile();
    Input::State().BeginFrame();
    if (onInput) onInput();
    EachSystem([](EngineSystem& s) { s.OnFrameStart(); });
    // Runs ahead of the update passes, so a behaviour enabled late in the last frame has had its
    // Start before its first FixedUpdate or Update.
    Timed(0, [&] { RunPendingStarts(); });

    fixedAccumulator_ += scaled;
    // Whole steps are taken and the rest is kept: with steps of 0.02, a scaled frame of 0.05 runs
    // two and leaves 0.01, and the next such frame runs three. The test for a positive step length
    // prevents an endless loop at zero.
    while (fixedAccumulator_ + kStepEpsilon >= Time::fixedDeltaTime_ && Time::fixedDeltaTime_ > 0) {
        fixedAccumulator_ -= Time::fixedDeltaTime_;
        Time::fixedTime_ += Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        Timed(0, [&] { ForEachLive(Behaviour::kFixedUpdatePhase, [](Behaviour* b) { b->FixedUpdate(); }); });
        // The systems step after the FixedUpdates, so they act on what behaviours set in this same
        // step; routines waiting for the step then see its result.
        EachSystem([](EngineSystem& s) { s.OnFixedStep(Time::fixedDeltaTime_); });
        Timed(0, [&] { routines_.ResumeFixedStepWaits(); });
        Time::inFixedStep_ = false;
    }

    Timed(0, [&] {
        ForEachLive(Behaviour::kUpdatePhase, [](Behaviour* b) { b->Update(); });
        // Delayed calls and then routines come after all Updates, so a call that an Update adds
        // and that is already due still runs in this frame.
        calls_.RunDue(Time::time_);
        routines_.ResumeFrameAndTimeWaits(Time::frameCount_, Time::time_);
    });
    EachSystem([](EngineSystem& s) { s.OnAnimate(Time::deltaTime_); });
    Timed(0, [&] { ForEachLive(Behaviour::kLateUpdatePhase, [](Behaviour* b) { b->LateUpdate(); }); });
    EachSystem([](EngineSystem& s) { s.OnRender(); });
    EndOfFrame();
    EachSystem([&](EngineSystem& s) { s.OnFrameEnd(static_cast<float>(realDeltaTime)); });
    if (profiling_) profile_.frameSeconds = Seconds(ProfileClock::now() - frameStart);
    // Counted up last, so everything in the frame, its end included, sees the same number.
    ++Time::frameCount_;
    Time::inFrame_ = false;
}

void Engine::EndOfFrame() {
    // Comes first so that whatever the routines destroy or load is dealt with in this same end of
    // frame. Compaction follows the destroys and the load because both can empty slots.
    routines_.ResumeEndOfFrameWaits();
    for (auto& later : laterDestroys_)
        if (later.target && later.due <= Time::time_ + Time::kDueSlack) {
            destroyQueue_.push_back(later.target);
            // Null marks the entry as handed over. The erase below drops it together with entries
            // whose target was destroyed in the meantime.
            later.target = nullptr;
        }
    std::erase_if(laterDestroys_, [](const LaterDestroy& l) { return !l.target; });
    ProcessDestroys();
    PerformPendingLoad();
    CompactBehaviours();
    routines_.Reap();
}

void Engine::QueueStart(Behaviour* b) {
    // The flag keeps a behaviour that is disabled and enabled again before its Start from being
    // queued twice.
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    pendingStarts_.push_back(b);
}

void Engine::RunPendingStarts() {
    // A behaviour enabled during this pass is started in it too.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].get();
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->live_) continue;  // queued again when it is next enabled
        // Set before Start is called, so a Start that disables and re-enables its own behaviour
        // doesn't queue it again.
        b->started_ = true;
        NoteAwake(b);
        b->Start();
    }
    pendingStarts_.clear();
}

// ---------------------------------------------------------------- objects

Scene* Engine::SceneFor(Scene* requested) const {
    // During staging, objects made without naming a scene join the staged one. With no scene
    // loaded they go to the survivors' scene, so an object always has a scene.
    if (requested) return requested;
    if (staging_) return staging_.get();
    if (Scene* active = ActiveScene()) return active;
    return dontDestroy_.get();
}

GameObject* Engine::CreateObject(const std::string& name, Scene* scene, const TypeInfo* transformType) {
    auto* go = new GameObject();
    go->name = name;
    go->scene_ = SceneFor(scene);
    // A type that isn't a transform gives way to the plain one, which keeps the static_cast below
    // valid.
    const TypeInfo& tt = transformType && transformType->IsTransform() ? *transformType : Transform::StaticType();
    auto* transform = static_cast<Transform*>(tt.create());
    transform->gameObject_ = go;
    go->transform_ = transform;
    go->components_.emplace_back(transform);
    go->scene_->AddRoot(go);
    // A new object has no parent yet, so its own flag alone decides.
    go->activeInHierarchy_ = go->activeSelf_;
    return go;
}

Component* Engine::AddComponent(GameObject* go, const TypeInfo& type) {
    if (!type.create || !type.IsComponent()) {
        Debug::LogError("AddComponent: \"" + type.name + "\" is not a component type that can be added");
        return nullptr;
    }
    if (type.IsTransform()) {
        Debug::LogError("AddComponent: an object has exactly one transform");
        return nullptr;
    }
    auto* c = static_cast<Component*>(type.create());
    c->gameObject_ = go;
    go->components_.emplace_back(c);
    HierarchyVersion::Bump();
    c->OnAttached();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->slot_ = behaviours_.size();
        behaviours_.push_back(b);
        // Grows in step with behaviours_, as both are indexed by slot_. The entry starts asleep
        // until AwakeAndEnable and Start have run.
        skipPhases_.push_back(kAsleep);
        // Components of a staged object are left alone here; ActivateSubtree wakes them once the
        // scene is committed.
        if (!staging_ || go->scene_ != staging_.get()) AwakeAndEnable(b);
    }
    return c;
}

void Engine::AwakeAndEnable(Behaviour* b) {
    GameObject* go = b->gameObject_;
    // Can be called again at any time: Awake happens once, OnEnable once for each spell of being
    // live. A disabled behaviour on an active object still gets its Awake.
    if (!go->activeInHierarchy_ || b->IsDestroyPending() || (staging_ && go->scene_ == staging_.get())) return;
    if (!b->awoken_) {
        // Set before the call, so that activity changes made inside Awake can't lead back to a
        // second Awake.
        b->awoken_ = true;
        b->Awake();
    }
    // Everything is tested again because Awake may have disabled the behaviour, deactivated its
    // object or already brought it live.
    if (b->enabled_ && !b->live_ && go->activeInHierarchy_) {
        b->live_ = true;
        NoteAwake(b);
        b->OnEnable();
        QueueStart(b);
    }
}

void Engine::SetEnabled(Behaviour* b, bool value) {
    if (b->enabled_ == value) return;
    b->enabled_ = value;
    // On an inactive object this just records the flag, which AwakeAndEnable reads when the object
    // becomes active. Disabling leaves the behaviour's routines running, unlike deactivating its
    // object.
    if (value) {
        AwakeAndEnable(b);
    } else if (b->live_) {
        b->live_ = false;
        NoteAwake(b);
        b->OnDisable();
    }
}

void Engine::SetActive(GameObject* go, bool value) {
    if (go->activeSelf_ == value) return;
    go->activeSelf_ = value;
    RefreshHierarchy(go);
}

void Engine::RefreshHierarchy(GameObject* go) {
    // All flags of the subtree change first, then the calls are made parents first, so a
    // behaviour's OnDisable or OnEnable sees the whole hierarchy in its new state.
    std::vector<GameObject*> changed;
    UpdateHierarchyFlags(go, changed);
    if (changed.empty() || (staging_ && go->scene_ == staging_.get())) return;
    const bool activating = changed.front()->activeInHierarchy_;  // a subtree changes one way
    // Held as Refs because the callbacks run arbitrary code; an object deleted by one of them then
    // reads as null and is passed over.
    const std::vector<Ref<GameObject>> order(changed.begin(), changed.end());
    for (const Ref<GameObject>& ref : order) {
        GameObject* g = ref.get();
        if (!g || g->activeInHierarchy_ != activating) continue;  // a callback changed it back
        if (activating) {
            for (std::size_t i = 0; i < g->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) AwakeAndEnable(b);
        } else {
            DisableForDeactivation(g);
        }
    }
}

void Engine::UpdateHierarchyFlags(GameObject* go, std::vector<GameObject*>& changed) {
    const Transform* parent = go->transform_->parent_;
    const bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // An unchanged object ends the descent, since its children depend on nothing above it but this
    // flag. Switching off a parent therefore skips the whole subtree of a child that was already
    // off.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    HierarchyVersion::BumpActivity();
    changed.push_back(go);
    for (Transform* child : go->transform_->children_) UpdateHierarchyFlags(child->gameObject(), changed);
}

void Engine::DisableForDeactivation(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b) continue;
        if (b->live_) {
            b->live_ = false;
            NoteAwake(b);
            b->OnDisable();
        }
        // Done even for behaviours that were already disabled, and after OnDisable so that
        // routines started there stop as well. Delayed calls are left in place.
        routines_.StopAll(b);
    }
}

void Engine::OnParentChanged(GameObject* go) {
    // The transform's parent must already be the new one. Under a parent the whole subtree takes
    // that parent's scene; without one, the object stays in its scene and becomes a root there.
    const Transform* parent = go->transform_->parent_;
    Scene* oldScene = go->scene_;
    if (parent) {
        oldScene->RemoveRoot(go);
        SetSceneOfTree(go, parent->gameObject()->scene_);
    } else if (oldScene->RootIndexOf(go) < 0) {
        oldScene->AddRoot(go);
    }
    // The new parent may be inactive where the old one was active, or the reverse, so the activity
    // flags are worked out again.
    RefreshHierarchy(go);
}

void Engine::SetSceneOfTree(GameObject* go, Scene* scene) {
    go->scene_ = scene;
    for (Transform* child : go->transform_->children_) SetSceneOfTree(child->gameObject(), scene);
}

void Engine::DontDestroyOnLoad(Object* target) {
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    if (!go) return;
    if (go->transform_->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    // Unloading walks scenes_, which doesn't contain this scene, so the moved tree outlives a
    // load.
    if (go->scene_ == dontDestroy_.get()) return;
    go->scene_->RemoveRoot(go);
    SetSceneOfTree(go, dontDestroy_.get());
    dontDestroy_->AddRoot(go);
}

void Engine::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        // The delay counts in game time, so a time scale of 0 holds it up. The target isn't marked
        // as pending and can still be destroyed sooner.
        laterDestroys_.push_back({target, Time::time_ + delay});
        return;
    }
    if (target->destroyPending_) return;
    // The object lives on until the end of the frame; the mark makes further immediate requests
    // for it do nothing.
    target->destroyPending_ = true;
    destroyQueue_.push_back(target);
}

void Engine::ProcessDestroys() {
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {  // destructions may ask for more
        Object* target = destroyQueue_[i].get();
        // Already gone, as when a child was queued after the parent that took it along.
        if (!target) continue;
        if (auto* go = dynamic_cast<GameObject*>(target)) DestroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(c);
    }
    destroyQueue_.clear();
}

void Engine::Retire(Behaviour* b) {
    if (b->live_) {
        // Flags are cleared before their callbacks, so a second Retire repeats neither call.
        // OnDestroy goes to those behaviours that had their Awake.
        b->live_ = false;
        NoteAwake(b);
        b->OnDisable();
    }
    if (b->awoken_) {
        b->awoken_ = false;
        b->OnDestroy();
    }
    // After OnDestroy, so routines and delayed calls that it started are dropped too.
    routines_.StopAll(b);
    calls_.Cancel(b);
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) {
        // Emptied rather than erased, which leaves the other behaviours' slot_ values right until
        // compaction.
        behaviours_[b->slot_] = nullptr;
        behavioursDirty_ = true;
    }
}

void Engine::DestroyNow(GameObject* go) {
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        tree.push_back(g);
        for (Transform* child : g->transform_->children_) collect(child->gameObject());
    };
    collect(go);
    // Every behaviour in the subtree is retired before anything is deleted, so an OnDisable or
    // OnDestroy can still reach the other objects of the tree.
    for (GameObject* g : tree)
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) Retire(b);
    if (go->transform_->parent_) go->transform_->Detach();
    else go->scene_->RemoveRoot(go);
    DeleteTree(go);
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (c == go->transform_) {
        Debug::LogError("Can't destroy Transform component of '" + go->name + "'.");
        return;
    }
    // Must come before the erase, which deletes the component because the list owns it.
    if (auto* b = dynamic_cast<Behaviour*>(c)) Retire(b);
    std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    HierarchyVersion::Bump();
}

void Engine::DeleteTree(GameObject* go) {
    for (Transform* child : std::vector<Transform*>(go->transform_->children_)) DeleteTree(child->gameObject());
    // Makes no lifecycle calls. Behaviours retired by DestroyNow have already left their slots and
    // are skipped; this clears the ones deleted without it, as in staging or at the engine's end.
    for (auto& c : go->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get());
            b && b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) {
            routines_.StopAll(b);
            calls_.Cancel(b);
            behaviours_[b->slot_] = nullptr;
            behavioursDirty_ = true;
        }
    go->transform_->children_.clear();
    delete go;
    HierarchyVersion::Bump();
}

void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    std::size_t kept = 0;
    // Keeps creation order and moves the skip marks along: [A, null, B] becomes [A, B] and B's
    // slot goes from 2 to 1. Since entries shift, it must not run while a pass is walking the
    // list.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[kept] = behaviours_[i];
        skipPhases_[kept] = skipPhases_[i];
        behaviours_[kept]->slot_ = kept;
        ++kept;
    }
    behaviours_.resize(kept);
    skipPhases_.resize(kept);
    behavioursDirty_ = false;
}

namespace {

// Depth first in child order. By index and without copies of the child lists: the lookups that
// walk every object each frame must not allocate; an object added during the walk is seen or
// not, but never read out of freed memory.
void VisitTree(GameObject* go, const std::function<void(GameObject&)>& fn, bool includeInactive) {
    // Everything below an inactive object is inactive too, so the whole subtree can be left out.
    if (!includeInactive && !go->activeInHierarchy()) return;
    fn(*go);
    const std::vector<Transform*>& children = go->transform()->Children();
    for (std::size_t i = 0; i < children.size(); ++i) VisitTree(children[i]->gameObject(), fn, includeInactive);
}

void VisitRoots(const std::vector<GameObject*>& roots, const std::function<void(GameObject&)>& fn,
                bool includeInactive) {
    for (std::size_t i = 0; i < roots.size(); ++i) VisitTree(roots[i], fn, includeInactive);
}

}  // namespace

const std::vector<GameObject*>& Engine::ObjectsInOrder(bool includeInactive) const {
    ObjectList& list = objectLists_[includeInactive ? 1 : 0];
    // The returned list is rebuilt in place after a change, so a caller that may alter the tree
    // while walking it needs a copy. Staged objects aren't in it.
    if (list.version == HierarchyVersion::Current()) return list.objects;
    list.objects.clear();
    const auto add = [&](GameObject& go) { list.objects.push_back(&go); };
    for (std::size_t i = 0; i < scenes_.size(); ++i) VisitRoots(scenes_[i]->roots_, add, includeInactive);
    VisitRoots(dontDestroy_->roots_, add, includeInactive);
    list.version = HierarchyVersion::Current();
    return list.objects;
}

const std::vector<GameObject*>& Engine::ObjectsWithTag(const std::string& tag) const {
    const std::vector<GameObject*>& objects = ObjectsInOrder(false);
    TagList& list = tagLists_[tag];
    // Two stamps are needed because a tag can change while the tree stays the same. An empty
    // result is remembered as well, so asking again for an unused tag costs no walk.
    if (list.version == HierarchyVersion::Current() && list.tagChanges == TagName::Changes()) return list.objects;
    list.objects.clear();
    for (GameObject* go : objects)
        if (go->tag == tag) list.objects.push_back(go);
    list.version = HierarchyVersion::Current();
    list.tagChanges = TagName::Changes();
    return list.objects;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    // A copy: `fn` may look objects up itself, which may make the list anew.
    const std::vector<GameObject*>& objects = ObjectsInOrder(includeInactive);
    scratch_.assign(objects.begin(), objects.end());
    std::vector<GameObject*> walk;
    // Taking the buffer into a local leaves scratch_ empty for a nested call, and the swap at the
    // end gives its capacity back for reuse. The walk holds plain pointers: `fn` may call Destroy,
    // which is deferred, but must not delete objects at once.
    walk.swap(scratch_);
    for (GameObject* go : walk) fn(*go);
    walk.swap(scratch_);
}

GameObject* Engine::FindByPath(const std::string& path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    // "/Root/A/B" splits into the root "Root" and the rest "A/B", which goes to Transform::Find;
    // "/Root" has no second slash and yields the root itself.
    const std::size_t slash = path.find('/', 1);
    const std::string rootName = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    auto search = [&](const Scene& scene) -> GameObject* {
        for (GameObject* root : scene.roots_) {
            // The first root of that name decides for its scene: if the rest isn't found below it,
            // a namesake in the same scene isn't tried, but the next scene is.
            if (root->name != rootName) continue;
            if (slash == std::string::npos) return root;
            Transform* t = root->transform_->Find(path.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        }
        return nullptr;
    };
    for (const auto& scene : scenes_)
        if (GameObject* go = search(*scene)) return go;
    return search(*dontDestroy_);
}

std::string Engine::PathOf(const GameObject* go) {
    std::string path;
    // Built from the object upwards: "/B", then "/A/B", then "/Root/A/B", the form FindByPath
    // takes.
    for (const Transform* t = go->transform(); t; t = t->parent()) path = "/" + t->gameObject()->name + path;
    return path;
}

std::string Engine::PathOf(const Object* object) {
    if (auto* go = dynamic_cast<const GameObject*>(object)) return PathOf(go);
    if (auto* c = dynamic_cast<const Component*>(object)) return PathOf(c->gameObject());
    return "";
}

// ---------------------------------------------------------------- scenes

Scene* Engine::ActiveScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

void Engine::SetBuildPath(int index, const std::string& path) {
    if (index < 0) return;
    // Setting index 3 in an empty table leaves 0 to 2 with empty paths, which the load functions
    // report as having no scene.
    if (buildTable_.size() <= static_cast<std::size_t>(index)) buildTable_.resize(static_cast<std::size_t>(index) + 1);
    buildTable_[static_cast<std::size_t>(index)] = path;
    if (static_cast<std::size_t>(index) < buildVariants_.size())
        buildVariants_[static_cast<std::size_t>(index)].clear();
}

void Engine::SetBuildVariants(int index, std::vector<std::string> paths) {
    if (index < 0 || paths.empty()) return;
    // Clears the variants already stored for the index, so the new ones must be put in afterwards.
    // It also makes the first variant the table's own file.
    SetBuildPath(index, paths.front());
    if (buildVariants_.size() <= static_cast<std::size_t>(index))
        buildVariants_.resize(static_cast<std::size_t>(index) + 1);
    buildVariants_[static_cast<std::size_t>(index)] = std::move(paths);
}

std::string Engine::BuildPathFor(int buildIndex) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildTable_.size()) return {};
    const auto i = static_cast<std::size_t>(buildIndex);
    if (i >= buildVariants_.size() || buildVariants_[i].empty()) return buildTable_[i];
    std::string problem;
    const std::string& path = SceneVariants::Pick(buildVariants_[i], buildIndex, problem);
    if (!problem.empty()) Debug::LogError(problem);
    return path;
}

void Engine::RequestLoad(int buildIndex) {
    const std::string path = BuildPathFor(buildIndex);
    if (path.empty()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build table");
        return;
    }
    // The path, with any choice among variants, is settled now; later changes to the build table
    // don't affect this request.
    pendingLoad_ = LoadRequest{path, buildIndex};
}

void Engine::RequestLoad(const std::string& path) {
    // Stays -1 for a file outside the tables. The loops don't stop at a match, so the last one
    // counts, and a variant overrides a match in the table.
    int index = -1;
    for (std::size_t i = 0; i < buildTable_.size(); ++i)
        if (buildTable_[i] == path) index = static_cast<int>(i);
    for (std::size_t i = 0; i < buildVariants_.size(); ++i)
        for (const std::string& variant : buildVariants_[i])
            if (variant == path) index = static_cast<int>(i);
    pendingLoad_ = LoadRequest{path, index};
}

void Engine::PerformPendingLoad() {
    if (!pendingLoad_) return;
    // Copied and cleared before loading, so a load requested by the new scene's Awake is kept for
    // the next end of frame instead of being wiped.
    const LoadRequest request = *pendingLoad_;
    pendingLoad_.reset();
    for (const std::string& problem : LoadNowFromPath(request.path, request.buildIndex)) Debug::LogError(problem);
}

std::vector<std::string> Engine::LoadNow(int buildIndex) {
    const std::string path = BuildPathFor(buildIndex);
    if (path.empty()) return {"no scene has build index " + std::to_string(buildIndex)};
    return LoadNowFromPath(path, buildIndex);
}

std::vector<std::string> Engine::LoadNowFromPath(const std::string& path, int buildIndex) {
    if (!sceneLoader_) return {path + ": no scene loader is installed"};
    return sceneLoader_(*this, path, buildIndex);
}

Scene* Engine::BeginStaging(const std::string& name, const std::string& path, int buildIndex) {
    DiscardStaging();
    staging_ = std::make_unique<Scene>();
    staging_->name = name;
    staging_->path = path;
    staging_->buildIndex = buildIndex;
    return staging_.get();
}

void Engine::DiscardStaging() {
    if (!staging_) return;
    // Nothing staged has had its Awake, so the objects are deleted without any lifecycle calls.
    for (GameObject* root : std::vector<GameObject*>(staging_->roots_)) DeleteTree(root);
    staging_.reset();
    CompactBehaviours();
}

void Engine::UnloadAllButSurvivors() {
    for (auto& scene : scenes_)
        for (GameObject* root : std::vector<GameObject*>(scene->roots_)) {
            // A callback run for an earlier root may have moved this one to another scene, for
            // instance to the survivors.
            if (root->scene_ != scene.get()) continue;
            DestroyNow(root);
        }
    // Carries out destroys that the callbacks asked for while the scenes still exist, since
    // removing a root needs its scene.
    ProcessDestroys();
    scenes_.clear();
    HierarchyVersion::Bump();
}

void Engine::ActivateSubtree(GameObject* go) {
    if (go->activeInHierarchy_)
        for (std::size_t i = 0; i < go->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) AwakeAndEnable(b);
    // Awake and OnEnable may rearrange the hierarchy, so the walk uses a copy and skips children
    // that have since moved elsewhere.
    for (Transform* child : std::vector<Transform*>(go->transform_->children_))
        if (child->parent_ == go->transform_) ActivateSubtree(child->gameObject());
}

void Engine::CommitStaging() {
    if (!staging_) return;
    // Taken out of staging_ first: AwakeAndEnable refuses objects of the staged scene, and objects
    // created by the old scenes' last callbacks must not land in the new one.
    std::unique_ptr<Scene> scene = std::move(staging_);
    UnloadAllButSurvivors();
    scenes_.push_back(std::move(scene));
    HierarchyVersion::Bump();
    Scene* loaded = scenes_.back().get();
    for (GameObject* root : std::vector<GameObject*>(loaded->roots_))
        if (root->scene_ == loaded) ActivateSubtree(root);
    // By now the new scene's active behaviours have had Awake and OnEnable, while their Start
    // waits for the next RunPendingStarts.
    for (auto& s : systems_) s->OnSceneLoaded();
}

}  // namespace uf
