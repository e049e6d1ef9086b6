/*
 * Compares each easing curve, as a plain function of time from 0 to 1, with known values at four
 * points: exactly at both ends and within a small tolerance at 0.25 and 0.5.
 */
#include "actions/detail/EasingFunctions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine::detail;

namespace {

TEST(EasingFunctions, ClosedFormsAtTheEndsAndBetween)
{
    struct Case
    {
        const char* name;
        // Curves with a second parameter are wrapped in lambdas that fix it, so all fit one
        // signature.
        std::function<float(float)> curve;
        float atQuarter;
        float atHalf;
    };
    // The values follow from the formulas. With rate 3, easeIn gives 0.25^3 = 0.015625 and easeOut
    // the cube root 0.62996; exponentialIn gives 2^-5 = 0.03125 at half. Back and elastic curves
    // leave the range 0 to 1 on purpose.
    const Case cases[] = {
        {"backIn", backIn, -0.06413656f, -0.0876975f},
        {"backOut", backOut, 0.81740969f, 1.0876975f},
        {"backInOut", backInOut, -0.09968184f, 0.5f},
        {"sineIn", sineIn, 0.07612047f, 0.29289322f},
        {"sineOut", sineOut, 0.38268343f, 0.70710678f},
        {"sineInOut", sineInOut, 0.14644661f, 0.5f},
        {"exponentialIn", exponentialIn, 0.00552427f, 0.03125f},
        {"exponentialOut", exponentialOut, 0.8232233f, 0.96875f},
        {"exponentialInOut", exponentialInOut, 0.015625f, 0.5f},
        {"elasticIn", [](float t) { return elasticIn(t, 0.3f); }, -0.00552427f, -0.015625f},
        {"elasticOut", [](float t) { return elasticOut(t, 0.3f); }, 0.91161165f, 1.015625f},
        {"elasticInOut", [](float t) { return elasticInOut(t, 0.3f); }, -0.0078125f, 0.5f},
        {"bounceIn", bounceIn, 0.02734375f, 0.234375f},
        {"bounceOut", bounceOut, 0.47265625f, 0.765625f},
        {"bounceInOut", bounceInOut, 0.1171875f, 0.5f},
        {"easeIn rate 3", [](float t) { return easeIn(t, 3.0f); }, 0.015625f, 0.125f},
        {"easeOut rate 3", [](float t) { return easeOut(t, 3.0f); }, 0.62996052f, 0.79370053f},
        {"easeInOut rate 3", [](float t) { return easeInOut(t, 3.0f); }, 0.0625f, 0.5f},
    };
    for (const Case& c : cases)
    {
        // Exact at the ends, so an eased action still lands on its target.
        EXPECT_EQ(c.curve(0.0f), 0.0f) << c.name;
        // Some formulas miss their ends by themselves, such as 2^-10 at the start of
        // exponentialIn, so those ends need their own handling.
        EXPECT_EQ(c.curve(1.0f), 1.0f) << c.name;
        EXPECT_NEAR(c.curve(0.25f), c.atQuarter, 1e-5) << c.name;
        EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5) << c.name;
    }
}

} // namespace
