/*
 * Walks the player along a row of checkpoints by feeding a forward value into the joystick and
 * turning the camera towards the next place. Start picks the level and moves CurrentCP to its
 * first checkpoint; NextCP begins a leg, and OnPlayerReachedCP ends it and advances CurrentCP.
 * DestinationScript calls the latter after asking IsOutOfTurn. CurrentCP indexes MoveLocations and
 * ExtraEventsPerLevel and also counts through the GO lists of LevelGObjs, so all three must follow
 * the same order of travel.
 */
#include "game/player/MoveBetweenPointsHelperScript.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/GameControllerScript.h"
#include "game/player/CameraControllerHelperScript.h"
#include "game/player/CheckpointRouteCheck.h"
#include "game/progress/Constants.h"
#include "kits/fps/FPSCameraController.h"
#include "kits/fps/FPSJoystick.h"

namespace uf {

UF_REGISTER(MoveBetweenPointsHelperScript, Behaviour) {
    t.Field("Test", &MoveBetweenPointsHelperScript::Test);
    t.Field("TestLevel", &MoveBetweenPointsHelperScript::TestLevel);
    t.Field("GCS", &MoveBetweenPointsHelperScript::GCS);
    t.Field("JsI", &MoveBetweenPointsHelperScript::JsI);
    t.Field("MoveLocations", &MoveBetweenPointsHelperScript::MoveLocations);
    t.Field("CurrentCP", &MoveBetweenPointsHelperScript::CurrentCP);
    t.Field("FPSCamera", &MoveBetweenPointsHelperScript::FPSCamera);
    t.Field("LevelGObjs", &MoveBetweenPointsHelperScript::LevelGObjs);
    t.Field("ExtraEventsPerLevel", &MoveBetweenPointsHelperScript::ExtraEventsPerLevel);
    t.Field("CP", &MoveBetweenPointsHelperScript::CP);
    t.Field("TouchCamera", &MoveBetweenPointsHelperScript::TouchCamera);
    t.Static("LevelToRestartFrom", &MoveBetweenPointsHelperScript::LevelToRestartFrom);
    t.Method("NextCP", &MoveBetweenPointsHelperScript::NextCP);
    t.Method("OnPlayerReachedCP", &MoveBetweenPointsHelperScript::OnPlayerReachedCP);
    t.Method("MoveForward", &MoveBetweenPointsHelperScript::MoveForward);
    t.Method("StopMoving", &MoveBetweenPointsHelperScript::StopMoving);
    t.Method("setDirection", &MoveBetweenPointsHelperScript::setDirection);
    t.Method("setIsMovignFalse", &MoveBetweenPointsHelperScript::setIsMovignFalse);
    t.Method("OnLevelCompleted", &MoveBetweenPointsHelperScript::OnLevelCompleted);
}

namespace {

constexpr int kMenuScene = 0;
constexpr float kWalkForward = 0.5f;
constexpr float kCameraHold = 0.75f;  // seconds the camera stays pinned after an arrival

// The same heading as `yaw`, written as the one nearest to where the camera looks now, so the
// camera turns the short way round however far touch look has wound it.
float NearestTurn(float current, float yaw) {
    // std::remainder gives the signed difference within -180..180. From 350 to a yaw of 10 it is
    // 20, so the result is 370 and not a turn back of 340; from 725 to 0 it is -5, giving 720.
    const float delta = std::remainder(yaw - current, 360.0f);
    return current + delta;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void MoveBetweenPointsHelperScript::Start() {
    int start = Test ? TestLevel : PlayerPrefs::GetInt(Constants::LevelToRestartFrom, 0);
    if (start < 0) {
        // A save edited by hand: there is no level before the first, so play starts there.
        Debug::LogWarning("MoveBetweenPointsHelperScript: level " + std::to_string(start) +
                          " does not exist; starting at 0");
        start = 0;
    }
    LevelToRestartFrom = start;
    // The last entry of LevelGObjs is not played: with 5 levels, starts 0 to 3 go on and 4 loads
    // the menu. This test also keeps the index of `start` below in range.
    if (start >= LevelCount() - 1) {
        SceneManager::LoadScene(kMenuScene);  // every level of the scene has been played
        return;
    }
    for (int i = 0; i < LevelCount() && i < start; ++i)
        for (const auto& object : LevelGObjs[static_cast<std::size_t>(i)].GO) {
            if (object) object->gameObject()->SetActive(false);
            // Counts an empty reference too, so CurrentCP grows by the full GO.size() of each
            // earlier level, just as FirstCheckpointOf adds it up. With 3 and 4 objects in levels
            // 0 and 1, starting at level 2 adds 7.
            ++CurrentCP;
        }
    const auto& first = LevelGObjs[static_cast<std::size_t>(start)].GO;
    Transform* startObject = first.empty() ? nullptr : first.front().get();
    if (!Required(startObject, *this, "LevelGObjs[" + std::to_string(start) + "].GO[0]")) return;
    startObject->gameObject()->SetActive(true);
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    Transform* player = gcs ? Required(gcs->Player, *gcs, "Player") : nullptr;
    if (player) player->SetPosition(startObject->position());
}

// ---------------------------------------------------------------- walking

void MoveBetweenPointsHelperScript::NextCP() {
    // Stops only when CurrentCP is past the end. With 6 locations, 0 to 4 are walked to, 5 gets
    // through here but makes setDirection load the menu, and 6 returns at once.
    if (CurrentCP >= LocationCount()) return;
    SetTouchCamera(false);
    setDirection(CurrentCP);
    SetForward(kWalkForward);
}

// Depends on CurrentCP still being the checkpoint just reached until the increment near the end.
// Arriving at 2 turns the camera towards 3, runs the start event of entry 2 and then sets
// CurrentCP to 3, so the event's handlers still see 2.
void MoveBetweenPointsHelperScript::OnPlayerReachedCP() {
    Debug::Log("LevelToRestartFrom: " + std::to_string(LevelToRestartFrom));
    if (LevelToRestartFrom >= LevelCount() - 1) SceneManager::LoadScene(kMenuScene);
    SetForward(0.0f);
    Debug::Log("CurrentCP: " + std::to_string(CurrentCP));
    setDirection(CurrentCP + 1);
    // Called by its registered name, so this string, the Method entry and the function must keep
    // the same spelling.
    Invoke("setIsMovignFalse", kCameraHold);
    // The events list may be shorter than the route; a checkpoint without an entry simply runs
    // none.
    if (CurrentCP >= 0 && CurrentCP < static_cast<int>(ExtraEventsPerLevel.size()))
        ExtraEventsPerLevel[static_cast<std::size_t>(CurrentCP)].StartExtraEvent.Invoke();
    ++CurrentCP;
    SetTouchCamera(true);
}

// Only a place found in MoveLocations can be out of turn. One that is not listed yields false, so
// its arrival is accepted; if a place is listed twice, its first index decides.
bool MoveBetweenPointsHelperScript::IsOutOfTurn(const Transform& place) const {
    for (int i = 0; i < LocationCount(); ++i)
        if (MoveLocations[static_cast<std::size_t>(i)].get() == &place) return i != CurrentCP;
    return false;
}

void MoveBetweenPointsHelperScript::MoveForward() { SetForward(kWalkForward); }
void MoveBetweenPointsHelperScript::StopMoving() { SetForward(0.0f); }

void MoveBetweenPointsHelperScript::setDirection(int x) {
    // Tested before the lookup, so together with the negative check below it keeps x a valid index
    // into MoveLocations.
    if (x >= LocationCount() - 1) {
        SceneManager::LoadScene(kMenuScene);  // the last checkpoint is never walked to
        return;
    }
    if (x < 0) {
        Debug::LogError("MoveBetweenPointsHelperScript: there is no checkpoint " + std::to_string(x));
        return;
    }
    // Each lookup runs only if the one before it succeeded, so a broken scene reports the first
    // missing piece and the camera is left untouched.
    Transform* camera = Required(FPSCamera, *this, "FPSCamera");
    auto* controller =
        camera ? Required(camera->GetComponent<FPSCameraController>(), *this, "the FPSCameraController on FPSCamera")
               : nullptr;
    auto* helper = controller ? Required(camera->GetComponent<CameraControllerHelperScript>(), *this,
                                         "the CameraControllerHelperScript on FPSCamera")
                              : nullptr;
    const Transform* target =
        helper ? Required(MoveLocations[static_cast<std::size_t>(x)], *this, "MoveLocations[" + std::to_string(x) + "]")
               : nullptr;
    if (!target) return;
    controller->SetEnabled(false);
    helper->SetEnabled(false);
    // LookAt must come before yRot is set, because the heading is read back from the camera's
    // eulerAngles. NearestTurn then expresses it relative to the controller's own yaw, and both
    // components stay disabled until the new values are in place.
    camera->LookAt(target);
    helper->isMoving = true;
    helper->yRot = NearestTurn(controller->yaw(), camera->eulerAngles().y);
    helper->SetEnabled(true);
    controller->SetEnabled(true);
}

// The camera is the touch look's again; isMoving stays set until the next turn.
void MoveBetweenPointsHelperScript::setIsMovignFalse() {
    Transform* camera = Required(FPSCamera, *this, "FPSCamera");
    auto* helper = camera ? Required(camera->GetComponent<CameraControllerHelperScript>(), *this,
                                     "the CameraControllerHelperScript on FPSCamera")
                          : nullptr;
    if (helper) helper->SetEnabled(false);
}

// Skips ahead only if LevelToRestartFrom has already been moved on. With GO sizes 3 and 4 and the
// level now 1, the first checkpoint is 3; a CurrentCP of 2 has its object switched off, becomes 3,
// and the player is placed at that level's first object. If the level were still the starting one,
// CurrentCP would already have reached it and nothing would move.
void MoveBetweenPointsHelperScript::OnLevelCompleted() {
    SetForward(0.0f);
    const int level = LevelToRestartFrom;
    if (level < 0 || level >= LevelCount()) return;
    const int first = FirstCheckpointOf(level);
    if (CurrentCP >= first) return;  // the whole route of the level was walked
    Debug::Log("CurrentCP: " + std::to_string(CurrentCP) + " skipped to " + std::to_string(first));
    // The checkpoints left behind go off, so none reports an arrival the player never made.
    for (; CurrentCP < first && CurrentCP < LocationCount(); ++CurrentCP)
        if (Transform* skipped = MoveLocations[static_cast<std::size_t>(CurrentCP)].get())
            skipped->gameObject()->SetActive(false);
    // The loop also ends at LocationCount(), so this sets the count even when MoveLocations is
    // shorter than the levels' lists.
    CurrentCP = first;
    const auto& objects = LevelGObjs[static_cast<std::size_t>(level)].GO;
    const Transform* start = objects.empty() ? nullptr : objects.front().get();
    if (!Required(start, *this, "LevelGObjs[" + std::to_string(level) + "].GO[0]")) return;
    GameControllerScript* gcs = Required(GCS, *this, "GCS");
    Transform* player = gcs ? Required(gcs->Player, *gcs, "Player") : nullptr;
    if (player) player->SetPosition(start->position());
}

int MoveBetweenPointsHelperScript::FirstCheckpointOf(int level) const {
    int first = 0;
    // Adds up the objects of the levels before this one: sizes 3, 4 and 5 give 7 for level 2.
    // Level 0 gives 0, and a level past the end gives the total.
    for (int i = 0; i < level && i < LevelCount(); ++i)
        first += static_cast<int>(LevelGObjs[static_cast<std::size_t>(i)].GO.size());
    return first;
}

// Only the forward part: a sideways push from the scene stays as it is.
void MoveBetweenPointsHelperScript::SetForward(float z) {
    if (FPSJoystick* stick = Required(JsI, *this, "JsI")) stick->inputVector.z = z;
}

void MoveBetweenPointsHelperScript::SetTouchCamera(bool on) {
    // Optional: a scene without touch look (desktop only) has nothing to give back.
    if (GameObject* touch = TouchCamera.get()) touch->SetActive(on);
}

// ---------------------------------------------------------------- every frame

void MoveBetweenPointsHelperScript::Update() {
    if (Input::GetKeyDown(KeyCode::N)) NextCP();
}

void MoveBetweenPointsHelperScript::FixedUpdate() {
    // Fetched again on each step, so a label assigned later still gets its text.
    Text* label = CP.get();
    if (!label) {
        if (!missingLabelLogged_) Required(label, *this, "CP");  // once, not fifty times a second
        missingLabelLogged_ = true;
        return;
    }
    label->text = "CP: " + std::to_string(CurrentCP);
}

void MoveBetweenPointsHelperScript::CheckFields(ReadContext& ctx) const { CheckpointRouteCheck::Check(*this, ctx); }

}  // namespace uf
