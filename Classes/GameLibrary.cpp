// Anchor source so the game library exists before its first class does.
namespace game {
int libraryVersion() { return 1; }
} // namespace game
