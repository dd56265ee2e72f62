#pragma once

#include "engine/core/Behaviour.h"

namespace uf {

// Where the game is heard from, usually on the main camera: 3D sounds fade with distance from
// it and pan by its right-hand side. A scene has one; while more are enabled the first is used
// and each extra one is reported in the log as it is enabled.
class AudioListener : public Behaviour {
    UF_OBJECT(AudioListener)
public:
    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace uf
