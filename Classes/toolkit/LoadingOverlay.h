#pragma once

namespace engine {
class Node;
}

namespace game {

/// A full-screen loading overlay on the parent: the background "Loading_Bgipad.png" (tag 7777), the spinner
/// "Loading_Loading.png" turning 20° every 0.1 s (tag 7778) and the title picture of LanguageID (tag 7779),
/// none for a language without one.
void AddLoadingScreen(engine::Node* parent);
/// Removes the overlay's children (with clean-up), each only if present.
void RemoveLoadingScreen(engine::Node* parent);

} // namespace game
