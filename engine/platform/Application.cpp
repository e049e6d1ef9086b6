/*
 * Registers the latest constructed application for getInstance().
 */
#include "platform/Application.h"

namespace engine {

namespace {
Application*& current()
{
    static Application* application = nullptr;
    return application;
}
} // namespace

Application::Application()
{
    current() = this;
}

Application::~Application()
{
    // Destroying an older object must not unregister a newer one.
    if (current() == this)
        current() = nullptr;
}

Application* Application::getInstance()
{
    return current();
}

} // namespace engine
