#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Button;
class GameObject;
class Image;
class MainMenuControllerScript;
class Text;

// One button of the menu's level list: pressing it chooses its level. It carries the label, the
// highlight and the lock picture that the menu sets; the Button on the same object is made
// interactable only while the level is open.
class LevelButtonScript : public Behaviour {
    UF_OBJECT(LevelButtonScript)
public:
    Ref<MainMenuControllerScript> MMCS;
    int LevelNumber = 0;           // 0-based level index, numbered by SetLevelNumbers
    Ref<Image> LowerPortionImage;  // shown while the level is locked
    Ref<Text> LevelNumberText;
    Ref<GameObject> Selected;  // the highlight of the chosen level

    void OnClick();

    // What the menu does to its level buttons. Each ends with an error when a part is missing.
    // Locked, not highlighted, labelled "<environment + 1> - <position>".
    void Lock(int environment, int position);
    // Pressable, without the lock picture; highlighted when preselected.
    void Open(bool preselect);
    void SetSelected(bool selected);
};

}  // namespace uf
