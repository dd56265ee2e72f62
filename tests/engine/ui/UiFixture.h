/*
 * Runs a small UI scene for tests: it starts an engine with an empty scene, builds widgets in it,
 * feeds input and reads back what was logged. The builders rest on one another, from a bare
 * rectangle to a placed box to a panel or button, and Fill connects event lists by object path.
 * Step gives input and runs one frame, so a test builds first, steps next and compares last. The
 * engine belongs to the test object, while the probe's log is shared by the class and is cleared
 * in SetUp.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PointerProbe.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogWriter.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uf {

// Resolves "@/Path" and "@/Path:Type" against the running world, for filling event lists.
class WorldReadContext final : public ReadContext {
public:
    std::vector<std::string> errors;
    // Errors are collected instead of stopping the read, so that Fill can show the first one in
    // its assertion.
    void Error(const std::string& reason) override { errors.push_back(Pointer() + ": " + reason); }
    bool ResolveRef(const std::string& ref, const TypeInfo& declared, Object*& out) override {
        const std::size_t colon = ref.find(':');
        // Cuts out the path without "@" and the type. In "@/A:Image" the colon is at 3, so two
        // characters from index 1 give "/A"; without a colon, npos takes the rest.
        GameObject* go = Engine::Current().FindByPath(ref.substr(1, colon == std::string::npos ? colon : colon - 1));
        // With no type in the reference, the type declared by the receiving field decides what is
        // looked up.
        const TypeInfo* type =
            colon == std::string::npos ? &declared : TypeRegistry::Instance().Find(ref.substr(colon + 1));
        out = nullptr;
        // A field that takes a GameObject or a plain Object gets the object itself; another type
        // is looked up among its components. An unknown type name leaves out null and ends in the
        // error below.
        if (go && type && (type->IsGameObject() || type == &Object::StaticType())) out = go;
        else if (go && type) out = go->GetComponent(*type);
        if (!out) Error("cannot resolve " + ref);
        return out != nullptr;
    }
};

// An empty running scene at 1280 × 720 (one canvas unit per pixel), and widget builders that
// place boxes by their bottom-left corner and size in canvas units.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.BeginStaging("ui", "", 0);
        engine.CommitStaging();
        Input::State().SetScreenSize(1280, 720);
        PointerProbe::log.clear();
    }

    GameObject* Rect(const std::string& name, GameObject* parent = nullptr) {
        // The RectTransform is asked for at creation, in place of a plain transform. RT depends on
        // this.
        GameObject* go = engine.CreateObject(name, nullptr, &RectTransform::StaticType());
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // The cast is unchecked, so pass only objects whose transform is a RectTransform, such as
    // those made by Rect, Box or MakeCanvas.
    static RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject* go = Rect(name);
        go->AddComponent<Canvas>()->sortOrder = sortOrder;
        return go;
    }
    GameObject* Box(const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
        GameObject* go = Rect(name, parent);
        RectTransform* rt = RT(go);
        // With anchors and pivot at the parent's bottom-left corner, the position is the box's
        // lower-left corner and sizeDelta is its full size: {100, 0} with {200, 20} covers
        // 100..300 by 0..20.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return go;
    }
    // A box with an image and a probe.
    GameObject* Panel(const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
        GameObject* go = Box(name, parent, min, size);
        go->AddComponent<Image>();
        go->AddComponent<PointerProbe>();
        return go;
    }
    // A box with an image and a button whose onClick logs "<name> clicked".
    Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
        GameObject* go = Box(name, parent, min, size);
        go->AddComponent<Image>();
        go->AddComponent<LogWriter>();
        auto* button = go->AddComponent<Button>();
        // The target is found by path, so the object must already have its parent and its
        // LogWriter when the list is read.
        Fill(button->onClick,
             nlohmann::json::array(
                 {{{"target", "@" + Engine::PathOf(go) + ":LogWriter"}, {"call", "Log"}, {"arg", name + " clicked"}}}));
        return button;
    }

    template <class Events>
    void Fill(Events& events, const nlohmann::json& list) {
        WorldReadContext ctx;
        CodecFor<Events>().Read(list, &events, ctx);
        ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    }

    // One frame, with input given during the frame's input step.
    void Step(const std::function<void(InputState&)>& input = {}) {
        // The hook refers to this call's parameter, so it is removed after the frame, before the
        // reference goes stale.
        engine.onInput = [&] {
            if (input) input(Input::State());
        };
        engine.Frame(1.0 / 60.0);
        engine.onInput = nullptr;
    }
    // Takes three frames: touch down, touch up, and one more without new input.
    void Tap(int finger, glm::vec2 at) {
        Step([&](InputState& s) { s.TouchBegin(finger, at); });
        Step([&](InputState& s) { s.TouchEnd(finger); });
        Step();
    }
    UiSystem& ui() { return *UiSystem::Find(); }
    static std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
        return std::vector<std::string>(lines.begin(), lines.end());
    }
    static std::vector<std::string> Logged() {
        // Keeps info entries alone, so an error raised on the way does not disturb a comparison of
        // clicks.
        std::vector<std::string> out;
        for (const LogEntry& e : Debug::Entries())
            if (e.level == LogLevel::Info) out.push_back(e.text);
        return out;
    }
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const LogEntry& e : Debug::Entries())
            if (e.level == LogLevel::Error) out.push_back(e.text);
        return out;
    }

    Engine engine;
};

}  // namespace uf
