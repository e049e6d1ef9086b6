/*
 * Ties a sound effect to the life of a timed action. Starting the action plays the effect and
 * stores the returned id, and stop uses that id to end this one playback. Copies take the settings
 * but not the id.
 */
#include "toolkit/SoundAction.h"

#include "platform/AudioEngine.h"

namespace game {

SoundAction* SoundAction::create(const std::string& fileName, float duration, int loop)
{
    auto* action = new SoundAction();
    return engine::autoreleasedIfInitialised(action, action->init(fileName, duration, loop));
}

bool SoundAction::init(const std::string& fileName, float duration, int loop)
{
    if (!initWithDuration(duration))
        return false;
    m_fileName = fileName;
    m_loop = loop;
    return true;
}

void SoundAction::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    // Each start overwrites the id, so stop reaches only the latest playback.
    m_id = engine::AudioEngine::getInstance().playEffect(m_fileName, m_loop != 0, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop()
{
    engine::ActionInterval::stop();
    engine::AudioEngine::getInstance().stopEffect(m_id);
}

SoundAction* SoundAction::clone() const
{
    return create(m_fileName, m_duration, m_loop);
}

SoundAction* SoundAction::reverse() const
{
    // The sound is not played backwards; reversing a sequence changes only when it plays.
    return create(m_fileName, m_duration, m_loop);
}

} // namespace game
