#pragma once

#include "base/RefPtr.h"

namespace reftest {

/// Counts its own destruction, so a test can tell when the last reference went.
class Probe : public engine::Ref
{
public:
    explicit Probe(int* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

/// A new probe whose one reference is the returned handle's.
inline engine::RefPtr<Probe> soleHandle(int* destroyed)
{
    return engine::RefPtr<Probe>::adopt(new Probe(destroyed));
}

} // namespace reftest
