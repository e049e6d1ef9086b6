#pragma once

namespace game {

/// The stored settings the launch writes, step by step, each write flushed unless a step says otherwise.
class LaunchSettings
{
public:
    /// A local time of day: day of the month 1-31, hour 0-23, minute 0-59.
    struct Stamp
    {
        int day = 0;
        int hour = 0;
        int minute = 0;
    };

    LaunchSettings() = delete;

    /// For each entry 1000 up to the stored "SpineResetData", and no further than one entry per slot of
    /// the skeleton cache's table: "SpineDataFlag_<name>" = false, the name read from the string stored
    /// under the entry's number. Then "SpineIndex" 1,
    /// "IsAppOpenFirsTime_Spine" false, "SpineResetData" 1000. The name keys stay.
    static void resetSkeletonCacheBookkeeping();
    /// "AdScaleRatio" 1.0, "Scale_Ratio" 1.0, "Ad_Gravity_Bottom" true.
    static void writeAdLayout();
    /// "SoundCheck" true.
    static void writeSoundCheck();
    /// First launch: all six meters (value and last percentage) at 60 and the launch time stored. Later
    /// launches: each meter's value falls by the time since the stored launch time (not clamped), then
    /// the launch time is stored again. Day, hour and minute of the clock's local time.
    static void applyOfflineDecay();
    /// The outfit back to accessories 0, cap 0, dress 1, glasses 0, socks 1, shoes 1; one flush.
    static void resetOutfit();

    /// A meter's value after the game was closed from `last` to `now`: the first rule that applies of a
    /// new day (0), one to four hours later by the hour numbers (−10 each), any other hour difference (0),
    /// and within the hour up to 10, 30, 50 or more minutes later, or earlier (−3, −6, −9, −12).
    static float decayed(float old, const Stamp& last, const Stamp& now);
};

} // namespace game
