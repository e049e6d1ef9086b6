#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

namespace game {

class BabyAnimation;

/// One reaction of the pet, the pattern every reaction follows, in the pet and in the rooms. run() stops
/// the pet (its skeleton's actions and tracks), asks the host to stop listening unless keepListening(), puts
/// the animations on their track and runs on the skeleton one sequence: the steps, then IdleAnimation, then
/// the pause, then start_Animation, then the extra callbacks; a parallel sound runs beside it in a sequence
/// of its own and is stopped when the steps end. The next reaction's stop cancels whatever is left of it, but
/// the idle turn it hands over to does not: the pause, start_Animation and the callbacks still follow.
///
///     ReactionChain(pet).queue("Hungry").sound("Hungry.mp3", GetAnimationDuration(pet.skeleton, "Hungry")).run();
///
/// Build, run once, discard. The pet must outlive its skeleton's actions (it is their node's parent).
class ReactionChain
{
public:
    explicit ReactionChain(BabyAnimation& pet) : m_pet(pet) {}

    /// Stops every action of the skeleton and empties all its tracks ("stop the pet").
    static void stopPet(engine::SkeletonAnimation* skeleton);
    /// Runs on the skeleton a sequence of one sound action: the sound plays for `seconds`, then stops.
    static void runSound(engine::SkeletonAnimation* skeleton, const std::string& file, float seconds);

    /// Queued on track 0, not looped, no delay, in the order given.
    ReactionChain& queue(const std::string& animation);
    /// Set on track 1, not looped.
    ReactionChain& setOnTrack1(const std::string& animation);

    /// A step that plays the sound for `seconds` and then stops it (the inline form).
    ReactionChain& sound(const std::string& file, float seconds);
    /// A step of `seconds` that does nothing.
    ReactionChain& wait(float seconds);
    /// A step that queues the animation on track 0 when the sequence reaches it.
    ReactionChain& queueInSequence(const std::string& animation);
    /// The sound for `seconds` in a second sequence beside the steps (the parallel form); one per chain.
    ReactionChain& parallelSound(const std::string& file, float seconds);

    /// Seconds between IdleAnimation and start_Animation; 0 (the default) leaves the pause out.
    ReactionChain& pause(float seconds);
    /// Runs after start_Animation, in the order added.
    ReactionChain& then(std::function<void()> callback);
    /// The host keeps listening: the reaction does not ask it to stop.
    ReactionChain& keepListening();

    void run();

private:
    enum class StepKind
    {
        Sound,
        Wait,
        Queue
    };
    struct Step
    {
        StepKind kind = StepKind::Wait;
        std::string name; // sound file or animation
        float seconds = 0.0f;
    };

    BabyAnimation& m_pet;
    std::vector<std::string> m_track0;
    std::string m_track1;
    std::vector<Step> m_steps;
    std::optional<Step> m_parallel;
    float m_pause = 0.0f;
    std::vector<std::function<void()>> m_callbacks;
    bool m_stopListening = true;
};

} // namespace game
