#pragma once

#include "base/Color.h"

#include <string>

namespace engine {

enum class BlendMode
{
    Normal,
    Additive,
    Multiply,
    Screen
};

/// A slot's setup values as read from the file. Slots are listed in setup draw order (first at the back).
struct SlotData
{
    std::string name;
    int index = 0;
    int boneIndex = 0;
    Color4F color;
    /// Two-colour tint; only meaningful when hasDarkColor (alpha unused).
    Color4F darkColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool hasDarkColor = false;
    /// Attachment shown in the setup pose; empty for none.
    std::string attachmentName;
    BlendMode blendMode = BlendMode::Normal;
};

} // namespace engine
