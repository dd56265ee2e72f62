#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace uf {

class Component;
class Engine;
class GameObject;
class Object;
class TypeInfo;

// Turns one scene file (and the prefabs it uses) into staged objects: first every object and
// component is made, then every field is read, so references may point anywhere in the file.
class SceneBuilder {
public:
    // The most objects one scene may expand to, prefab instances included: far above any level,
    // and it stops a small file whose prefabs each hold two copies of the next one from asking
    // for billions.
    static constexpr std::size_t kMaxObjects = 500000;

    explicit SceneBuilder(Engine& engine) : engine_(engine) {}
    // Returns the problems; the objects are in the engine's staging scene.
    std::vector<std::string> Build(const std::string& path);

    // The ids of one file (a scene, or one instance of a prefab).
    struct FileScope {
        std::string file;
        std::map<std::string, GameObject*> ids;
    };

private:
    struct PendingFields {
        std::shared_ptr<FileScope> scope;
        std::string pointer;
        Object* owner;  // a component, or null with `override` set
        const TypeInfo* type;
        const nlohmann::json* json;  // an object of fields, or one value for an override (in the
                                     // scene's document or a cached prefab, alive while building)
        std::string overrideField;
    };

    GameObject* BuildObject(const nlohmann::json& json, const std::string& pointer,
                            const std::shared_ptr<FileScope>& scope, GameObject* parent, int depth);
    GameObject* BuildPrefabInstance(const nlohmann::json& json, const std::string& pointer,
                                    const std::shared_ptr<FileScope>& scope, GameObject* parent, int depth);
    void ApplyObjectKeys(GameObject* go, const nlohmann::json& json, const std::string& pointer,
                         const std::shared_ptr<FileScope>& scope, bool keepUnset);
    void BuildComponents(GameObject* go, const nlohmann::json& list, const std::string& pointer,
                         const std::shared_ptr<FileScope>& scope);
    void BuildChildren(GameObject* go, const nlohmann::json& list, const std::string& pointer,
                       const std::shared_ptr<FileScope>& scope, int depth);
    void RecordOverrides(GameObject* root, const nlohmann::json& set, const std::string& pointer,
                         const std::shared_ptr<FileScope>& scope);
    void ReadPendingFields();
    // The prefab file's document when it is a sound prefab, else null with `problem` (read once).
    const nlohmann::json* ReadPrefab(const std::string& path, std::string& problem);
    const nlohmann::json* LoadPrefab(const std::string& path, const std::string& where);
    // How many objects `json` (one object, or an array of them) expands to, counting no further
    // than kMaxObjects + 1. Faulty prefabs count as nothing here: building reports them.
    std::size_t CountObjects(const nlohmann::json& json, const std::string& file, int depth);
    std::size_t CountPrefab(const std::string& path, int depth);
    void Error(const std::string& file, const std::string& pointer, const std::string& reason);

    Engine& engine_;
    std::vector<std::string> errors_;
    std::vector<PendingFields> pending_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> prefabs_;  // null entry = unreadable
    std::map<std::string, std::string> prefabErrors_;
    std::set<std::string> prefabReported_;
    std::vector<std::string> prefabStack_;
    std::map<std::string, std::size_t> prefabCounts_;
    std::shared_ptr<const nlohmann::json> document_;  // JsonDocumentCache's, as the prefabs are
};

}  // namespace uf
