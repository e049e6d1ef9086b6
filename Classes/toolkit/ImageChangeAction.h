#pragma once

#include "actions/ActionInterval.h"

#include <string>

namespace game {

/// Swaps a sprite's image once its delay has passed, which is when the action ends. The swap is a separate
/// action of the target (the delay, then a one-frame animation of the image), so stopping this action
/// early does not cancel it, while stopping all the target's actions does. The target must be a sprite.
class ImageChangeAction : public engine::ActionInterval
{
public:
    /// Delay in seconds. Autoreleased.
    static ImageChangeAction* create(const std::string& fileName, float delay);
    /// No delay: duration 0, the image changes on the next frame. Autoreleased.
    static ImageChangeAction* create(const std::string& fileName);

    void startWithTarget(engine::Node* target) override;

    const std::string& getFileName() const { return m_fileName; }
    bool init(const std::string& fileName, float delay);
    bool init(const std::string& fileName);
    ImageChangeAction* clone() const override;

protected:
    ImageChangeAction() = default;

private:
    std::string m_fileName;
};

} // namespace game
