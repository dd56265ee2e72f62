#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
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
        nlohmann::json json;  // an object of fields, or one value for an override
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
    const nlohmann::json* LoadPrefab(const std::string& path, const std::string& where);
    void Error(const std::string& file, const std::string& pointer, const std::string& reason);

    Engine& engine_;
    std::vector<std::string> errors_;
    std::vector<PendingFields> pending_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> prefabs_;  // null entry = unreadable
    std::vector<std::string> prefabStack_;
};

}  // namespace uf
