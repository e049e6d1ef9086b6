#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::trace {

struct Value;
using List = std::vector<Value>;

/// One field's value: a flag, a signed or unsigned whole number, a number, a text or a list of values.
/// Each C++ type keeps its kind (an unsigned count stays unsigned, a float becomes its exact double), so
/// whoever writes the trace out can render every kind as it always has.
struct Value
{
    using Data = std::variant<bool, std::int64_t, std::uint64_t, double, std::string, List>;

    template <typename T>
    requires std::same_as<T, bool> Value(T flag) : data(flag) {}
    template <std::signed_integral T> Value(T number) : data(static_cast<std::int64_t>(number)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) Value(T number) : data(static_cast<std::uint64_t>(number)) {}
    template <std::floating_point T> Value(T number) : data(static_cast<double>(number)) {}
    Value(const char* text) : data(std::string(text)) {}
    Value(std::string text) : data(std::move(text)) {}
    Value(List values) : data(std::move(values)) {}

    Data data;
};

/// An event's fields by name, in the order given; a name given twice keeps its last value.
using Fields = std::vector<std::pair<std::string, Value>>;

/// Receives every traced event: its kind ("scene", "host", "audio", "setting", "flush", "log", ...)
/// and its fields. The headless driver and the test harness install one each.
using Observer = std::function<void(const std::string& kind, const Fields& fields)>;

/// Emits to every observer; cheap when none is installed.
void emit(const std::string& kind, const Fields& fields = {});
bool hasObserver();
/// Returns a token for removeObserver. An observer of one launch goes with the engine's reset; the run's own
/// recorders (the driver's trace, a test's capture) keep theirs across launches.
int addObserver(Observer observer, bool keepAcrossLaunches = false);
void removeObserver(int token);
/// Removes every observer not kept across launches.
void removeLaunchObservers();

} // namespace engine::trace
