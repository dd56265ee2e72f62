#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace uf {

class Engine;

// A server below the scene (physics, UI routing, animation, audio, drawing) that the engine
// calls at its moments of the frame. Systems register themselves with UF_ENGINE_SYSTEM and are
// created with every engine, in order of `order` then name.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}                // after input, before Start and the fixed steps
    virtual void OnFixedStep(float /*dt*/) {}     // after FixedUpdate: step the world, deliver contacts
    virtual void OnAnimate(float /*dt*/) {}       // before LateUpdate
    virtual void OnRender() {}                    // after LateUpdate
    virtual void OnFrameEnd(float /*realDt*/) {}  // after destructions and scene loads
    virtual void OnSceneLoaded() {}
};

struct EngineSystemFactory {
    std::string name;
    int order;
    std::function<std::unique_ptr<EngineSystem>()> make;
};

class EngineSystemRegistry {
public:
    static std::vector<EngineSystemFactory>& Factories();
    static bool Add(EngineSystemFactory factory);
};

#define UF_ENGINE_SYSTEM(Class, Order)                                                     \
    [[maybe_unused]] static const bool ufSystem_##Class = ::uf::EngineSystemRegistry::Add( \
        {#Class, Order, [] { return std::unique_ptr<::uf::EngineSystem>(new Class()); }})

}  // namespace uf
