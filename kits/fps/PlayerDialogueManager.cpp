/*
 * Plays numbered remarks one at a time, with one timer, busyUntil_, governing both the refusal of
 * new remarks and the clearing of the caption. PlayDialogue sets the timer and Update ends it.
 * Awake publishes the component through Instance.
 */
#include "kits/fps/PlayerDialogueManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace uf {

Ref<PlayerDialogueManager> PlayerDialogueManager::Instance;

UF_REGISTER(PlayerDialogueManager, Behaviour) {
    t.Field("clips", &PlayerDialogueManager::clips);
    t.Field("lines", &PlayerDialogueManager::lines);
    t.Field("caption", &PlayerDialogueManager::caption);
    t.Field("captionTime", &PlayerDialogueManager::captionTime);
    t.Method("PlayDialogue", &PlayerDialogueManager::PlayDialogue);
}

void PlayerDialogueManager::Awake() { Instance = this; }

void PlayerDialogueManager::OnDestroy() {
    // Another manager may have taken over Instance since, and its entry must survive this one's
    // end.
    if (Instance.get() == this) Instance = nullptr;
}

void PlayerDialogueManager::PlayDialogue(int number) {
    const int index = number - 1;
    // A number is valid if either list reaches it. With 2 clips and 3 lines, number 3 (index 2)
    // shows its caption without sound, and number 4 is refused.
    if (index < 0 || (index >= static_cast<int>(clips.size()) && index >= static_cast<int>(lines.size()))) {
        Debug::LogWarning("PlayerDialogueManager: no dialogue number " + std::to_string(number));
        return;
    }
    // A remark asked for during another is dropped, not queued. The span is captionTime, whatever
    // the clip's length.
    if (Time::time() < busyUntil_) return;
    busyUntil_ = Time::time() + captionTime;
    if (index < static_cast<int>(clips.size()) && !clips[index].empty()) {
        // The player's own voice (or radio) is heard in the head: through the object's flat
        // source when it has one, not from wherever the caption's object stands.
        if (AudioSource* voice = GetComponent<AudioSource>(); voice && voice->isActiveAndEnabled())
            voice->PlayOneShot(clips[index]);
        else AudioSource::PlayClipAtPoint(clips[index], transform()->position());
    }
    // A clip without a line blanks the caption.
    if (Text* label = caption.get()) label->text = index < static_cast<int>(lines.size()) ? lines[index] : "";
}

void PlayerDialogueManager::Update() {
    // The value -1 means idle, so the caption is cleared once per remark and not on every frame.
    if (busyUntil_ >= 0.0f && Time::time() >= busyUntil_) {
        busyUntil_ = -1.0f;
        if (Text* label = caption.get()) label->text = "";
    }
}

}  // namespace uf
