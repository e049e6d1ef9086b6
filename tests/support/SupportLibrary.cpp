// Anchor source so the test support library exists before the harness does.
namespace testsupport {
int libraryVersion()
{
    return 1;
}
} // namespace testsupport
