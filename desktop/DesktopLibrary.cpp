// Anchor source so the desktop library exists before its first class does.
namespace desktop {
int libraryVersion() { return 1; }
} // namespace desktop
