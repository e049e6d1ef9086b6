#pragma once

#include <string>

/// The host classes the game calls, by role; the host build maps each role to its Java class.
namespace game {

inline constexpr char kRoleActivity[] = "PlatformActivity";
inline constexpr char kRoleJniBridge[] = "PlatformJniBridge";
inline constexpr char kRoleGlView[] = "PlatformGlView";
inline constexpr char kRoleEngineActivity[] = "PlatformEngineActivity";
inline constexpr char kRoleAnalytics[] = "PlatformAnalytics";
inline constexpr char kRoleVideoAdActivity[] = "PlatformVideoAdActivity";

/// The Java class behind kRoleActivity: its no-argument static methods return an instance of it.
inline constexpr char kActivityJavaClass[] = "org/tovili/PlatformActivity";

inline constexpr char kSignatureVoid[] = "()V";
inline constexpr char kSignatureString[] = "(Ljava/lang/String;)V";

/// "()Lorg/tovili/PlatformActivity;": no arguments, an activity returned.
inline std::string activityReturningSignature()
{
    return std::string("()L") + kActivityJavaClass + ";";
}

} // namespace game
