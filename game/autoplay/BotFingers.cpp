/*
 * Turns the bot's presses into touch events on the shared input state. The stored position of a
 * finger decides whether Hold begins a touch or moves one, and whether Lift has a touch to end, so
 * begins and ends stay paired. A tap spans two frames: Tap presses, and the next BeginFrame, which
 * has to run before that frame's taps, releases.
 */
#include "game/autoplay/BotFingers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace uf {

namespace {
int IdOf(BotFingers::Finger finger) { return BotFingers::kFirstFingerId + static_cast<int>(finger); }
}  // namespace

void BotFingers::BeginFrame() {
    if (!tapLiftDue_) return;
    tapLiftDue_ = false;
    Lift(Tapper);
}

void BotFingers::Hold(Finger finger, glm::vec2 at) {
    InputState& input = Input::State();
    if (down_[finger]) {
        input.TouchMove(IdOf(finger), at);
    } else {
        // A finger on the glass makes the touch controls the ones in use, as for a player.
        input.NoteDevice(InputDevice::Touch);
        input.TouchBegin(IdOf(finger), at);
    }
    down_[finger] = at;
}

// Lifting a finger that is already up sends nothing, so callers may lift without asking first.
void BotFingers::Lift(Finger finger) {
    if (!down_[finger]) return;
    Input::State().TouchEnd(IdOf(finger));
    down_[finger].reset();
}

void BotFingers::LiftAll() {
    for (int f = 0; f < kCount; ++f) Lift(static_cast<Finger>(f));
    // The tapper is up by now; left set, the flag would make Tap refuse until the next BeginFrame.
    tapLiftDue_ = false;
}

bool BotFingers::Tap(GameObject* widget) {
    if (tapLiftDue_ || IsDown(Tapper)) return false;
    const auto centre = CentreOf(widget);
    if (!centre) return false;
    Hold(Tapper, *centre);
    tapLiftDue_ = true;
    return true;
}

bool BotFingers::Tap(const std::string& path) { return Tap(Widget(path)); }

std::optional<glm::vec2> BotFingers::CentreOf(const GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) return std::nullopt;
    const auto* rect = dynamic_cast<const RectTransform*>(widget->transform());
    if (!rect) return std::nullopt;
    const auto screen = rect->ScreenRect();
    if (!screen) return std::nullopt;
    return screen->Normalized().center();
}

GameObject* BotFingers::Widget(const std::string& path) {
    return Engine::HasCurrent() ? Engine::Current().FindByPath(path) : nullptr;
}

}  // namespace uf
