#pragma once

#include "actions/ActionInterval.h"

#include <cstdint>
#include <string>

namespace game {

/// Plays an effect from its start for its duration and stops it by id when it completes, also when an
/// enclosing sequence moves past it. Removed early (the node's actions stopped, the node destroyed), it
/// leaves the effect playing. Pair it with an animation of the same duration to cut the sound at the
/// animation's end.
class SoundAction : public engine::ActionInterval
{
public:
    /// Seconds; 0 becomes the smallest positive duration, so the effect stops one frame after it started.
    /// `loop` non-zero loops the effect. Autoreleased.
    static SoundAction* create(const std::string& fileName, float duration, int loop);

    /// Plays the effect (pitch 1, pan 0, gain 1) and keeps its id.
    void startWithTarget(engine::Node* target) override;
    /// Stops the effect it started.
    void stop() override;

    const std::string& getFileName() const { return m_fileName; }
    /// 0 until started.
    std::uint32_t getID() const { return m_id; }
    /// The loop flag.
    int getIDD() const { return m_loop; }
    bool init(const std::string& fileName, float duration, int loop);
    /// Both a new SoundAction of the same file, duration and loop flag.
    SoundAction* clone() const override;
    SoundAction* reverse() const override;

protected:
    SoundAction() = default;

private:
    std::string m_fileName;
    std::uint32_t m_id = 0;
    int m_loop = 0;
};

} // namespace game
