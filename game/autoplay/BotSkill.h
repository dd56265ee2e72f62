#pragma once

namespace uf {

// How good a player the bot is, from 0 (a newcomer: slow to react, a slow and shaky thumb,
// aiming at the chest) to 1 (a sharp player going for heads). Set with --autoplay-skill.
struct BotSkill {
    float reaction = 0.25f;      // seconds from an enemy showing to the trigger
    float turnPerFrame = 7.0f;   // degrees the thumb turns the view in a frame, at most
    float unsteadiness = 0.15f;  // metres the aim wanders round the point it means
    float headBias = 1.0f;       // 0 aims at the chest, 1 at the head

    static BotSkill FromLevel(float level);
};

}  // namespace uf
