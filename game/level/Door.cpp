/*
 * Slides the object out and back with two tweens that name the methods to call. OpenDoor starts
 * the first, EndOpen notes the open position and starts the wait, and CloseAfterWait starts the
 * second. Each step sets a stored origin plus an offset, so small errors do not add up from frame
 * to frame.
 */
#include "game/level/Door.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Door, Behaviour) {
    t.Field("translateValue", &Door::translateValue);
    t.Field("easeTime", &Door::easeTime);
    t.Field("ease", &Door::ease);
    t.Field("waitTime", &Door::waitTime);
    t.Field("StartlocalPos", &Door::StartlocalPos);
    t.Field("endlocalPos", &Door::endlocalPos);
    t.Method("OpenDoor", &Door::OpenDoor);
    t.Method("UpdateOpenDoor", &Door::UpdateOpenDoor);
    t.Method("UpdateCloseDoor", &Door::UpdateCloseDoor);
    t.Method("EndOpen", &Door::EndOpen);
}

void Door::Start() {
    // The closed position, from which each opening is measured.
    StartlocalPos = transform()->localPosition();
    gameObject()->isStatic = false;  // it moves: no part of the navigation mesh
}

// The door's own x axis in world orientation.
glm::vec3 Door::SlideAxis() const { return transform()->TransformDirection({1.0f, 0.0f, 0.0f}); }

void Door::PlaySound() {
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
    else Debug::LogError("Door '" + name() + "' has no AudioSource to play");
}

void Door::OpenDoor() {
    OTween::ValueTo(gameObject(), ease, 0.0f, -translateValue, easeTime, 0.0f, "StartOpen", "UpdateOpenDoor",
                    "EndOpen");
    PlaySound();
}

void Door::UpdateOpenDoor(float value) { transform()->SetLocalPosition(StartlocalPos + SlideAxis() * value); }

void Door::EndOpen() {
    // The way back is measured from here: an unrotated door at x 0 with translateValue 2 opens to
    // -2, and the closing offset of 2 brings it to 0.
    endlocalPos = transform()->localPosition();
    StartCoroutine(CloseAfterWait());
}

Routine Door::CloseAfterWait() {
    // EndOpen is an ordinary method and cannot wait, so the pause has its own coroutine.
    co_await WaitForSeconds{waitTime};
    OTween::ValueTo(gameObject(), ease, 0.0f, translateValue, easeTime, 0.0f, "StartClose", "UpdateCloseDoor",
                    "EndClose");
    PlaySound();
}

void Door::UpdateCloseDoor(float value) { transform()->SetLocalPosition(endlocalPos + SlideAxis() * value); }

}  // namespace uf
