#pragma once

namespace uf {

class MainMenuControllerScript;
class ReadContext;

// What a menu scene must hold together for the shop to be sound, checked when the file is read:
// each gun's record numbered by its place (the buy button and the purchase read the same key),
// a default gun and a button for every gun, upgrade sliders that can reach full upgrade (or
// every purchase would charge without end), and page addresses the browser may be given.
class MenuSceneCheck {
public:
    static void Check(const MainMenuControllerScript& menu, ReadContext& ctx);

private:
    static void CheckGuns(const MainMenuControllerScript& menu, ReadContext& ctx);
    static void CheckSliders(const MainMenuControllerScript& menu, ReadContext& ctx);
    static void CheckAddresses(const MainMenuControllerScript& menu, ReadContext& ctx);
};

}  // namespace uf
