#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace uf {

// A receiver of vector-valued tween callbacks. Number callbacks go to registered operations
// that take a float; vectors have no such operations, so a component takes them through this.
class OTweenVectorReceiver {
public:
    virtual ~OTweenVectorReceiver() = default;
    virtual void OnTweenVector(const std::string& method, glm::vec3 value) = 0;
};

}  // namespace uf
