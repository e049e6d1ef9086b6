#pragma once

#include "actions/EaseElastic.h"
#include "actions/EaseRateAction.h"
#include "actions/detail/EasingFunctions.h"
#include "base/Ref.h"

#include <type_traits>

namespace engine {

/// The easing curves. Each names the curve its reverse() runs on the inner action's reverse.
enum class Easing
{
    BackIn,           ///< Pulls back a little before it sets off (overshoot 1.70158); reverse BackOut.
    BackOut,          ///< Overshoots a little and settles back; reverse BackIn.
    BackInOut,        ///< Pulls back, then overshoots (overshoot 1.70158 × 1.525); reverse itself.
    SineIn,           ///< A quarter sine wave: starts slowly; reverse SineOut.
    SineOut,          ///< Ends slowly; reverse SineIn.
    SineInOut,        ///< Starts and ends slowly; reverse itself.
    ExponentialIn,    ///< Barely moves, then rushes to the end; reverse ExponentialOut.
    ExponentialOut,   ///< Rushes off, then creeps to the end; reverse ExponentialIn.
    ExponentialInOut, ///< Creeps, rushes, creeps; reverse itself.
    ElasticIn,        ///< Winds up with growing oscillations before it sets off; reverse ElasticOut.
    ElasticOut,       ///< Overshoots and oscillates about the end; reverse ElasticIn.
    ElasticInOut,     ///< Winds up, then oscillates about the end; reverse itself.
    BounceIn,         ///< Bounces off the start with growing hops; reverse BounceOut.
    BounceOut,        ///< Lands on the end in falling bounces; reverse BounceIn.
    BounceInOut,      ///< Bounces off the start, then onto the end; reverse itself.
    In,               ///< Progress raised to the rate; reverse In with 1 / rate.
    Out,              ///< Progress raised to 1 / rate; reverse Out with 1 / rate.
    InOut,            ///< Rate-shaped in both halves; reverse itself with the same rate.
};

namespace detail {

/// What shapes a curve besides the progress.
enum class EasingParameter
{
    None,
    Rate,
    Period,
};

constexpr EasingParameter easingParameter(Easing easing)
{
    switch (easing)
    {
    case Easing::In:
    case Easing::Out:
    case Easing::InOut:
        return EasingParameter::Rate;
    case Easing::ElasticIn:
    case Easing::ElasticOut:
    case Easing::ElasticInOut:
        return EasingParameter::Period;
    default:
        return EasingParameter::None;
    }
}

constexpr Easing reverseEasing(Easing easing)
{
    switch (easing)
    {
    case Easing::BackIn:
        return Easing::BackOut;
    case Easing::BackOut:
        return Easing::BackIn;
    case Easing::SineIn:
        return Easing::SineOut;
    case Easing::SineOut:
        return Easing::SineIn;
    case Easing::ExponentialIn:
        return Easing::ExponentialOut;
    case Easing::ExponentialOut:
        return Easing::ExponentialIn;
    case Easing::ElasticIn:
        return Easing::ElasticOut;
    case Easing::ElasticOut:
        return Easing::ElasticIn;
    case Easing::BounceIn:
        return Easing::BounceOut;
    case Easing::BounceOut:
        return Easing::BounceIn;
    default:
        return easing;
    }
}

/// The curve at progress t; `parameter` is the rate or the period where the curve has one.
inline float easingCurve(Easing easing, float t, float parameter)
{
    switch (easing)
    {
    case Easing::BackIn:
        return backIn(t);
    case Easing::BackOut:
        return backOut(t);
    case Easing::BackInOut:
        return backInOut(t);
    case Easing::SineIn:
        return sineIn(t);
    case Easing::SineOut:
        return sineOut(t);
    case Easing::SineInOut:
        return sineInOut(t);
    case Easing::ExponentialIn:
        return exponentialIn(t);
    case Easing::ExponentialOut:
        return exponentialOut(t);
    case Easing::ExponentialInOut:
        return exponentialInOut(t);
    case Easing::ElasticIn:
        return elasticIn(t, parameter);
    case Easing::ElasticOut:
        return elasticOut(t, parameter);
    case Easing::ElasticInOut:
        return elasticInOut(t, parameter);
    case Easing::BounceIn:
        return bounceIn(t);
    case Easing::BounceOut:
        return bounceOut(t);
    case Easing::BounceInOut:
        return bounceInOut(t);
    case Easing::In:
        return easeIn(t, parameter);
    case Easing::Out:
        return easeOut(t, parameter);
    case Easing::InOut:
        return easeInOut(t, parameter);
    }
    return t;
}

template <Easing E>
using EasingBase =
    std::conditional_t<easingParameter(E) == EasingParameter::Rate, EaseRateAction,
                       std::conditional_t<easingParameter(E) == EasingParameter::Period, EaseElastic, ActionEase>>;

} // namespace detail

/// One easing curve around one inner timed action. The curves go by their usual names below
/// (EaseBackIn, EaseIn, ...); rate curves take a rate, elastic ones a period.
template <Easing E> class EasingAction final : public detail::EasingBase<E>
{
    static constexpr detail::EasingParameter kParameter = detail::easingParameter(E);

public:
    /// nullptr, with one log line, for a null action.
    static EasingAction* create(ActionInterval* action) requires(kParameter == detail::EasingParameter::None)
    {
        return make(action, 0.0f);
    }
    static EasingAction* create(ActionInterval* action,
                                float rate) requires(kParameter == detail::EasingParameter::Rate)
    {
        return make(action, rate);
    }
    /// A period that is not above 0 is replaced by the default, with one log line.
    static EasingAction* create(ActionInterval* action,
                                float period = kDefaultElasticPeriod) requires(kParameter ==
                                                                               detail::EasingParameter::Period)
    {
        return make(action, period);
    }

    EasingAction* clone() const override
    {
        ActionInterval* inner = this->cloneInner();
        return inner != nullptr ? make(inner, parameter()) : nullptr;
    }

    /// The reverse curve on the inner's reverse; none if the inner has none.
    ActionEase* reverse() const override
    {
        ActionInterval* inner = this->reverseInner();
        if (inner == nullptr)
            return nullptr;
        const bool invertsRate = E == Easing::In || E == Easing::Out;
        return EasingAction<detail::reverseEasing(E)>::make(inner, invertsRate ? 1.0f / parameter() : parameter());
    }

private:
    template <Easing> friend class EasingAction;

    EasingAction() = default;

    static EasingAction* make(ActionInterval* action, float parameter)
    {
        auto* eased = new EasingAction();
        if constexpr (kParameter == detail::EasingParameter::None)
            return autoreleasedIfInitialised(eased, eased->initWithAction(action));
        else
            return autoreleasedIfInitialised(eased, eased->initWithAction(action, parameter));
    }

    float parameter() const
    {
        if constexpr (kParameter == detail::EasingParameter::Rate)
            return this->m_rate;
        else if constexpr (kParameter == detail::EasingParameter::Period)
            return this->m_period;
        else
            return 0.0f;
    }

    float ease(float time) const override { return detail::easingCurve(E, time, parameter()); }
};

using EaseBackIn = EasingAction<Easing::BackIn>;
using EaseBackOut = EasingAction<Easing::BackOut>;
using EaseBackInOut = EasingAction<Easing::BackInOut>;
using EaseSineIn = EasingAction<Easing::SineIn>;
using EaseSineOut = EasingAction<Easing::SineOut>;
using EaseSineInOut = EasingAction<Easing::SineInOut>;
using EaseExponentialIn = EasingAction<Easing::ExponentialIn>;
using EaseExponentialOut = EasingAction<Easing::ExponentialOut>;
using EaseExponentialInOut = EasingAction<Easing::ExponentialInOut>;
using EaseElasticIn = EasingAction<Easing::ElasticIn>;
using EaseElasticOut = EasingAction<Easing::ElasticOut>;
using EaseElasticInOut = EasingAction<Easing::ElasticInOut>;
using EaseBounceIn = EasingAction<Easing::BounceIn>;
using EaseBounceOut = EasingAction<Easing::BounceOut>;
using EaseBounceInOut = EasingAction<Easing::BounceInOut>;
using EaseIn = EasingAction<Easing::In>;
using EaseOut = EasingAction<Easing::Out>;
using EaseInOut = EasingAction<Easing::InOut>;

} // namespace engine
