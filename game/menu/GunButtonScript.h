#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Image;
class MainMenuControllerScript;

// One button of the menu's gun list: pressing it shows its gun. The menu fills the picture, the
// label and the index at its set-up; the index stays when the button is moved in the list.
class GunButtonScript : public Behaviour {
    UF_OBJECT(GunButtonScript)
public:
    Ref<MainMenuControllerScript> MMCS;
    int Count = 0;  // index of the gun this button shows
    Ref<Image> GunImage;

    void OnClickGunSelect();
};

}  // namespace uf
