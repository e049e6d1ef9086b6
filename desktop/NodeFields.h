#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

/// Turns a scene graph into the state dump's node objects. Each node class that shows more than a plain
/// node adds one writer here (see the list in NodeFields.cpp); a writer runs for every node of its class
/// or a class derived from it and adds only the fields that apply.
class NodeFields
{
public:
    /// The tree under `node` (children in drawing order); null for no node.
    static nlohmann::json describe(const engine::Node* node);

private:
    using Writer = std::function<void(const engine::Node& node, nlohmann::json& out)>;

    template <typename T> static Writer writerFor(void (*write)(const T& node, nlohmann::json& out))
    {
        return [write](const engine::Node& node, nlohmann::json& out) {
            if (const T* typed = dynamic_cast<const T*>(&node))
                write(*typed, out);
        };
    }

    static std::vector<Writer> writers();
    static nlohmann::json describe(const engine::Node& node, const std::vector<Writer>& writers);
};

} // namespace desktop
