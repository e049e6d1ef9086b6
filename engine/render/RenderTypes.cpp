/*
 * Defines BlendFunc's named factor pairs, which the renderer maps to SDL blend modes when it
 * draws.
 */
#include "render/RenderTypes.h"

namespace engine {

const BlendFunc BlendFunc::DISABLE{kBlendOne, kBlendZero};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{kBlendOne, kBlendOneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{kBlendSrcAlpha, kBlendOneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{kBlendSrcAlpha, kBlendOne};

} // namespace engine
