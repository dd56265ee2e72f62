#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Text;

// The player's remarks: dialogue number n (counting from 1) plays clips[n − 1] and shows
// lines[n − 1] as a caption for `captionTime` seconds. A remark does not cut into another.
class PlayerDialogueManager : public Behaviour {
    UF_OBJECT(PlayerDialogueManager)
public:
    static Ref<PlayerDialogueManager> Instance;

    std::vector<std::string> clips;
    std::vector<std::string> lines;
    Ref<Text> caption;
    float captionTime = 2.0f;

    void PlayDialogue(int number);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float busyUntil_ = -1.0f;
};

}  // namespace uf
