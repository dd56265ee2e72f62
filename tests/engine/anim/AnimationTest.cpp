/*
 * Checks the clip player: starting, replacing, queueing, looping, stopping and pausing clips by
 * name. The tests share a fixture with three clips whose lengths are whole numbers of 1/8 s
 * frames, so the frame in which a clip ends is known exactly. Calls to Play and PlayQueued take
 * effect at once, while clip time moves only as the engine runs frames.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace uf {
namespace {

AnimationClip Clip(const std::string& name, float length, bool loop = false) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
}

class ClipPlayer : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        player = GameObject::Create("Axe")->AddComponent<Animation>();
        // At 1/8 s a frame, swing lasts 4 frames, stab 2, and one round of idle 8.
        player->clips = {Clip("swing", 0.5f), Clip("stab", 0.25f), Clip("idle", 1, true)};
    }
    Animation* player = nullptr;
};

TEST_F(ClipPlayer, AClipPlaysForItsLength) {
    EXPECT_FALSE(player->isPlaying());
    ASSERT_NE(player->GetClip("swing"), nullptr);
    EXPECT_FLOAT_EQ(player->GetClip("swing")->length, 0.5f);
    EXPECT_EQ(player->GetClip("chop"), nullptr);
    player->Play("swing");
    EXPECT_TRUE(player->IsPlaying("swing"));
    EXPECT_FALSE(player->IsPlaying("stab"));
    Frames(3);
    EXPECT_TRUE(player->isPlaying());
    // The fourth frame brings the time to exactly 0.5 s: a clip ends on reaching its length, not
    // one frame later.
    Frames(1);
    EXPECT_FALSE(player->IsPlaying("swing"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->playingClip(), "");
}

TEST_F(ClipPlayer, PlayRestartsAndReplaces) {
    player->Play("swing");
    Frames(3);
    player->Play("swing");
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    // Six frames in all since the first Play, more than the four a swing lasts, so it still plays
    // only because the second Play set its time back to 0.
    Frames(3);
    EXPECT_TRUE(player->IsPlaying("swing")) << "restarted: a whole length again";
    player->Play("stab");
    EXPECT_FALSE(player->IsPlaying("swing"));
    EXPECT_EQ(player->playingClip(), "stab");
}

// A reload motion fitted to a gun's reload time: slowed or sped up over the whole clip, and the
// next clip plays at its own speed again.
TEST_F(ClipPlayer, PlayOverFitsTheClipToTheGivenTime) {
    // Speed is the clip's length over the given time: 0.5 s over 1 s is half speed and 8 frames,
    // over 0.25 s double speed and 2 frames. Zero or less cannot be fitted, so the clip runs its
    // own 4 frames.
    for (const auto& [seconds, frames] : {std::pair{1.0f, 8}, {0.25f, 2}, {0.0f, 4}, {-1.0f, 4}}) {
        player->PlayOver("swing", seconds);
        Frames(frames - 1);
        EXPECT_TRUE(player->IsPlaying("swing")) << seconds;
        Frames(1);
        EXPECT_FALSE(player->isPlaying()) << seconds;
    }
    player->PlayOver("swing", 1.0f);
    Frames(4);
    // time() counts in the clip's own seconds, not in elapsed ones: 0.5 s have passed here.
    EXPECT_FLOAT_EQ(player->time(), 0.25f) << "half way through at half speed";
    player->Play("swing");
    EXPECT_FLOAT_EQ(player->speed(), 1.0f);
}

TEST_F(ClipPlayer, QueuedClipsFollowInOrder) {
    player->PlayQueued("stab");  // nothing playing: at once
    EXPECT_TRUE(player->IsPlaying("stab"));
    player->PlayQueued("swing");
    player->PlayQueued("stab");
    // The frame that ends stab also starts swing, at time 0, so swing still has its full four
    // frames to go.
    Frames(2);
    EXPECT_TRUE(player->IsPlaying("swing"));
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    Frames(4);
    EXPECT_TRUE(player->IsPlaying("stab"));
    Frames(2);
    EXPECT_FALSE(player->isPlaying());

    player->Play("swing");
    player->PlayQueued("stab");
    player->Play("swing");  // playing now drops the queue
    Frames(6);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayer, ALoopPlaysUntilStopped) {
    player->Play("idle");
    player->PlayQueued("stab");
    // Five whole rounds of the idle clip.
    Frames(40);
    EXPECT_TRUE(player->IsPlaying("idle")) << "a loop never ends, so the queue waits";
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    Frames(4);
    EXPECT_FALSE(player->isPlaying()) << "stopping drops the queue";
}

TEST_F(ClipPlayer, PausedOrDisabledItHolds) {
    player->Play("swing");
    // Only running frames count: two here and two at the end make up the swing's 0.5 s, with ten
    // paused and ten disabled frames between them adding nothing.
    Frames(2);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(player->time(), 0.25f);
    Time::SetTimeScale(1);
    player->SetEnabled(false);
    Frames(10);
    EXPECT_TRUE(player->IsPlaying("swing"));
    player->SetEnabled(true);
    Frames(2);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayer, UnknownClipsWarnAndChangeNothing) {
    player->Play("swing");
    player->Play("chop");
    player->PlayQueued("chop");
    EXPECT_TRUE(player->IsPlaying("swing"));
    // One warning from Play and one from PlayQueued; the swing is neither stopped nor restarted.
    EXPECT_EQ(CountLog(LogLevel::Warning), 2);
}

TEST_F(AnimTest, PlayAutomaticallyStartsTheFirstClipWhenSwitchedOn) {
    GameObject* go = GameObject::Create("Fan");
    // The object is off while the component is set up, so that switching it on finds the flag and
    // the clips already in place.
    go->SetActive(false);
    auto* player = go->AddComponent<Animation>();
    player->playAutomatically = true;
    player->clips = {Clip("spin", 1, true)};
    EXPECT_FALSE(player->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("spin"));
    Frames(3);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(player->time(), 0.0f) << "shown again, it plays again from the start";
}

}  // namespace
}  // namespace uf
