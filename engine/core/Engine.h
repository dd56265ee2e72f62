#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ObjectWorld.h"
#include "engine/base/Ref.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace uf {

class Behaviour;
class Component;
class GameObject;
class Object;
class TypeInfo;

// The running world: loaded scenes and their objects, the frame loop, routines and delayed
// calls. One engine exists at a time; the static facades (Time, SceneManager, ...) reach it.
class Engine final : public ObjectWorld {
public:
    struct Options {
        std::uint64_t seed = 1;
        float fixedDeltaTime = 0.02f;
    };
    // Loads a scene file: validates it completely, and only when it is sound replaces the loaded
    // scenes with it. Returns the problems found (nothing changed then).
    using SceneLoader = std::function<std::vector<std::string>(Engine&, const std::string& path, int buildIndex)>;

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // ---- the frame
    void Frame(double realDeltaTime);

    // Measures where each frame's time goes while on (the performance overlay); off costs a test.
    void SetProfiling(bool on);
    bool profiling() const { return profiling_; }
    const FrameProfile& lastProfile() const { return profile_; }
    std::function<void()> onInput;  // step 1: the input source fills the input state
    // The systems are made once with the engine, so the answer is remembered per type and engine
    // run (components ask several times per object per frame); while the list is being made or
    // torn down it is searched each time.
    template <class T>
    T* System() const {
        static std::uint64_t cachedRun = 0;
        static T* cached = nullptr;
        if (run_ != 0 && cachedRun == run_) return cached;
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (run_ != 0) {
            cachedRun = run_;
            cached = found;
        }
        return found;
    }

    // ---- objects
    GameObject* CreateObject(const std::string& name, Scene* scene = nullptr, const TypeInfo* transformType = nullptr);
    Component* AddComponent(GameObject* go, const TypeInfo& type);
    void SetActive(GameObject* go, bool value);
    void SetEnabled(Behaviour* b, bool value);
    void Destroy(Object* target, float delay) override;
    void DontDestroyOnLoad(Object* target) override;
    void OnParentChanged(GameObject* go);
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;
    // The objects of the loaded scenes and the survivors, depth first in hierarchy order; made
    // again only after the tree changed (see HierarchyVersion), so valid until it does.
    const std::vector<GameObject*>& ObjectsInOrder(bool includeInactive) const;
    // The active objects with this tag, in hierarchy order (kept until the tree or a tag changes).
    const std::vector<GameObject*>& ObjectsWithTag(const std::string& tag) const;
    GameObject* FindByPath(const std::string& path) const;
    static std::string PathOf(const GameObject* go);
    static std::string PathOf(const Object* object);

    // ---- scenes
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    Scene* ActiveScene() const;
    Scene* DontDestroyScene() const { return dontDestroy_.get(); }
    void SetBuildTable(std::vector<std::string> paths) { buildTable_ = std::move(paths); }
    const std::vector<std::string>& BuildTable() const { return buildTable_; }
    void SetBuildPath(int index, const std::string& path);  // one file for the index (its variants go)
    // The files build index `index` may stand for; SceneVariants' chooser picks one at each load.
    void SetBuildVariants(int index, std::vector<std::string> paths);
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    // Takes effect at the end of the frame; the last request of a frame wins.
    void RequestLoad(int buildIndex);
    void RequestLoad(const std::string& path);
    // Loads now (between frames): used at start-up. Returns the problems, empty on success.
    std::vector<std::string> LoadNow(int buildIndex);
    std::vector<std::string> LoadNowFromPath(const std::string& path, int buildIndex);

    // Building a scene: objects created between BeginStaging and Commit/Discard get no
    // lifecycle calls until Commit, which replaces the loaded scenes and activates them.
    Scene* BeginStaging(const std::string& name, const std::string& path, int buildIndex);
    void CommitStaging();
    void DiscardStaging();
    bool IsStaging() const { return staging_ != nullptr; }

    // ---- services
    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Calls() { return calls_; }
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    using ProfileClock = std::chrono::steady_clock;
    void ResetProfile();
    void AddTime(std::size_t part, ProfileClock::time_point since);
    // Runs `work` as part `part` of the profile (0: behaviours) when profiling.
    template <class Work>
    void Timed(std::size_t part, Work&& work) {
        if (!profiling_) return work();
        const auto since = ProfileClock::now();
        work();
        AddTime(part, since);
    }
    // Calls every system in order, each timed as its own part when profiling.
    template <class Call>
    void EachSystem(Call&& call) {
        for (std::size_t i = 0; i < systems_.size(); ++i) Timed(i + 1, [&] { call(*systems_[i]); });
    }

    void RunPendingStarts();
    void QueueStart(Behaviour* b);
    // Calls `fn` on every live, started behaviour that has not shown it has nothing to do in
    // `phase` (a Behaviour::k...Phase bit).
    template <class Fn>
    void ForEachLive(std::uint8_t phase, Fn fn);
    friend class Behaviour;
    void SkipPhase(const Behaviour* b, std::uint8_t phase);
    void NoteAwake(const Behaviour* b);
    static constexpr std::uint8_t kAsleep = 0x80;  // a skip mark: not live or not started yet
    void RefreshHierarchy(GameObject* go);
    void UpdateHierarchyFlags(GameObject* go, std::vector<GameObject*>& changed);
    void AwakeAndEnable(Behaviour* b);
    void DisableForDeactivation(GameObject* go);
    void ActivateSubtree(GameObject* go);
    void EndOfFrame();
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Retire(Behaviour* b);
    void DeleteTree(GameObject* go);
    void SetSceneOfTree(GameObject* go, Scene* scene);
    void UnloadAllButSurvivors();
    void CompactBehaviours();
    void PerformPendingLoad();
    Scene* SceneFor(Scene* requested) const;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroy_;
    std::unique_ptr<Scene> staging_;
    std::vector<Behaviour*> behaviours_;    // update order = creation order; null = removed
    std::vector<std::uint8_t> skipPhases_;  // beside behaviours_: the phases each one has no work in
    bool behavioursDirty_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Object>> destroyQueue_;
    struct LaterDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<LaterDestroy> laterDestroys_;
    RoutineScheduler routines_;
    DelayedCalls calls_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct ObjectList {
        std::uint64_t version = 0;
        std::vector<GameObject*> objects;
    };
    mutable ObjectList objectLists_[2];  // active only, and every object
    struct TagList {
        std::uint64_t version = 0;
        std::uint64_t tagChanges = 0;
        std::vector<GameObject*> objects;
    };
    mutable std::unordered_map<std::string, TagList> tagLists_;
    mutable std::vector<GameObject*> scratch_;
    std::uint64_t run_ = 0;  // this engine's number once its systems are made; 0 while they change
    bool profiling_ = false;
    FrameProfile profile_;
    // The file a load of `buildIndex` reads; empty when the index has none.
    std::string BuildPathFor(int buildIndex) const;

    std::vector<std::string> buildTable_;
    std::vector<std::vector<std::string>> buildVariants_;  // by build index; empty: just the table's file
    SceneLoader sceneLoader_;
    struct LoadRequest {
        std::string path;
        int buildIndex;
    };
    std::optional<LoadRequest> pendingLoad_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};

}  // namespace uf
