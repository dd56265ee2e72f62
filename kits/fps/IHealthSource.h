#pragma once

namespace uf {

// Something with health that a health bar can show: 1 full, 0 empty.
class IHealthSource {
public:
    virtual ~IHealthSource() = default;
    virtual float HealthFraction() const = 0;
};

}  // namespace uf
