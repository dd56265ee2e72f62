#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Codecs.h"

namespace uf {

// An engine with an empty active scene; frames of 1/8 s so that times add up exactly.
class AnimTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;
    void SetUp() override {
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
    }
    void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) engine.Frame(dt);
    }
    static int CountLog(LogLevel level) {
        int n = 0;
        for (const LogEntry& e : Debug::Entries()) n += e.level == level;
        return n;
    }
    Engine engine;
};

// Reads a field value from JSON text as scene data would, collecting the errors.
class JsonReader final : public ReadContext {
public:
    std::vector<std::string> errors;
    void Error(const std::string& reason) override { errors.push_back(Pointer() + ": " + reason); }
    bool ResolveRef(const std::string&, const TypeInfo&, Object*& out) override {
        out = nullptr;
        return false;
    }
    template <class T>
    T Read(const std::string& text) {
        T value{};
        CodecFor<T>().Read(nlohmann::json::parse(text), &value, *this);
        return value;
    }
};

}  // namespace uf
