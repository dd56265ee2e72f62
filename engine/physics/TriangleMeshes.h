#pragma once
#include <map>
#include <memory>
#include <string>

class btBvhTriangleMeshShape;
class btTriangleMesh;

namespace uf {

// The triangle meshes static mesh colliders are made of, built once per name and shared (their
// colliders wrap them in a scaled shape). Knows the built-in shapes; mesh files are not read yet.
class TriangleMeshes {
public:
    TriangleMeshes();
    ~TriangleMeshes();
    TriangleMeshes(const TriangleMeshes&) = delete;
    TriangleMeshes& operator=(const TriangleMeshes&) = delete;

    // The mesh of that name, or null with `error` set.
    btBvhTriangleMeshShape* Find(const std::string& name, std::string& error);

private:
    struct Entry {
        std::unique_ptr<btTriangleMesh> triangles;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };
    std::map<std::string, Entry> meshes_;
};

}  // namespace uf
