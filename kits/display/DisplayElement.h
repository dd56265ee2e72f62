#pragma once
#include "kits/display/ExtendedBehaviour.h"

namespace uf {

class CanvasGroup;

// A piece of the HUD that shows and hides itself by fading the CanvasGroup on its object. It
// attaches to the class-wide game events while enabled (Subscribe / Unsubscribe, overridden by
// each element). Fades run on real time, so an element still fades while the game is paused.
class DisplayElement : public ExtendedBehaviour {
    UF_OBJECT(DisplayElement)
public:
    float fadeTime = 0.2f;

    void Show();
    void Hide();
    bool isShown() const { return shown_; }

    void OnEnable() override;
    void OnDisable() override;
    void CheckFields(ReadContext& ctx) const override;

protected:
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}
    // Adds Show and Hide to the four events every element follows: scene loaded and game
    // resumed show it, game paused and player died hide it.
    void SubscribeShowHide();
    void UnsubscribeShowHide();

private:
    void FadeTo(float alpha);
    Routine Fade(float target);
    bool shown_ = true;
    RoutineHandle fade_;
};

}  // namespace uf
