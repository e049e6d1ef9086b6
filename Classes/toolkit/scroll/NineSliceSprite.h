#pragma once

#include "render/Sprite.h"

namespace game {

/// A sprite whose picture is stretched to its content size by nine slices: the corners keep their size,
/// the edges stretch along one axis and the centre along both. Corners shrink alike when the content size
/// is smaller than the two caps together.
class NineSliceSprite : public engine::Sprite
{
public:
    /// `centre`: the stretched middle of the picture, in image pixels from its top-left corner. nullptr and
    /// one log line when the image cannot be loaded.
    static NineSliceSprite* create(const std::string& filename, const engine::Rect& centre);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    std::string getDescription() const override { return "NineSliceSprite"; }

protected:
    NineSliceSprite() = default;

private:
    engine::Rect m_centre;
};

} // namespace game
