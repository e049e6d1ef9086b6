#pragma once

#include <string>

namespace engine {

class Atlas;
class SkeletonData;

/// Reads skeleton JSON (exports 3.5 to 3.8, skins in the object or the array form) into SkeletonData and
/// resolves region attachments against an atlas. Constraints, non-region attachments (kept as placeholders),
/// deform and draw-order keys are read past and named in one log line; event keys count only for durations.
class SkeletonJson
{
public:
    /// `atlas` may be nullptr: region attachments then keep their size but have no texture. The atlas need only
    /// live through the read calls (attachments retain the page textures they use).
    explicit SkeletonJson(const Atlas* atlas) : m_atlas(atlas) {}

    /// Multiplies bone positions and lengths, attachment positions and sizes and translate keys; default 1.
    void setScale(float scale) { m_scale = scale; }

    /// Autoreleased; nullptr and one log line when the text is not a skeleton we can read. `source` names it in
    /// log lines.
    SkeletonData* readSkeletonData(const std::string& json, const std::string& source = "text") const;
    SkeletonData* readSkeletonDataFile(const std::string& path) const;

private:
    const Atlas* m_atlas;
    float m_scale = 1.0f;
};

} // namespace engine
