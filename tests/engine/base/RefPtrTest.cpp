/*
 * Follows the reference count of a `Probe` through each way a `RefPtr` can gain, pass on or drop
 * its reference. A new object starts with a count of 1 that belongs to whoever called `new`;
 * building a handle from a raw pointer adds one, while `adopt` takes over the existing one. The
 * `destroyed` counter, raised by the probe's destructor, shows when the last reference went.
 */
#include "base/RefPtr.h"
#include "RefProbe.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace engine;
using reftest::Probe;
using reftest::soleHandle;

namespace {

class DerivedProbe : public Probe
{
public:
    using Probe::Probe;
};

} // namespace

TEST(RefPtr, HoldsOneReferenceFromPointerCopyAndDropsItOnDestruction)
{
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    {
        RefPtr<Probe> first(probe);
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        {
            RefPtr<Probe> copy = first;
            EXPECT_EQ(probe->getReferenceCount(), 3u);
        }
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        // Gives up the reference from `new`, which leaves the handle as sole owner; the probe must
        // then die with the handle and not before.
        probe->release();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, MoveStealsTheReferenceAndLeavesTheSourceNull)
{
    int destroyed = 0;
    RefPtr<Probe> source = soleHandle(&destroyed);
    Probe* probe = source.get();

    RefPtr<Probe> moved = std::move(source);
    EXPECT_FALSE(source);
    EXPECT_EQ(moved.get(), probe);
    EXPECT_EQ(probe->getReferenceCount(), 1u);

    RefPtr<Probe> assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved);
    EXPECT_EQ(probe->getReferenceCount(), 1u);

    // Moving a handle into itself keeps the object.
    RefPtr<Probe>& alias = assigned;
    // The source and the target are the same handle here. An assignment that released its old
    // object first, or cleared the source last, would lose the probe.
    assigned = std::move(alias);
    EXPECT_EQ(assigned.get(), probe);
    EXPECT_EQ(destroyed, 0);

    assigned = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, ReassigningTheHeldObjectKeepsItAlive)
{
    // The only reference is the handle's own: releasing before retaining would delete the object.
    int destroyed = 0;
    RefPtr<Probe> handle = soleHandle(&destroyed);
    Probe* probe = handle.get();

    handle.reset(probe);
    const RefPtr<Probe>& self = handle;
    // Going through a const reference selects copy assignment, with the handle as its own source.
    handle = self;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->getReferenceCount(), 1u);

    int otherDestroyed = 0;
    auto* other = new Probe(&otherDestroyed);
    handle.reset(other);
    // The handle has already taken its own reference, so this one can go without deleting the
    // object.
    other->release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(otherDestroyed, 0);
    handle.reset();
    EXPECT_EQ(otherDestroyed, 1);
}

TEST(RefPtr, NullHandlesCopyMoveResetAndCompare)
{
    RefPtr<Probe> empty;
    RefPtr<Probe> copy = empty;
    RefPtr<Probe> moved = std::move(copy);
    moved.reset();
    moved = empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(RefPtr<Probe>(nullptr) == empty);
    // A typed null pointer can select a different constructor from a bare `nullptr`, so both are
    // tried.
    EXPECT_EQ(RefPtr<Probe>(static_cast<Probe*>(nullptr)).get(), nullptr);
}

TEST(RefPtr, ComparesWithRawPointersAndOtherHandles)
{
    int destroyed = 0;
    const RefPtr<Probe> ha = soleHandle(&destroyed);
    const RefPtr<Probe> hb = soleHandle(&destroyed);
    Probe* a = ha.get();
    Probe* b = hb.get();

    EXPECT_TRUE(ha == a);
    // The raw pointer on the left needs the comparison to work in both directions.
    EXPECT_TRUE(a == ha);
    EXPECT_TRUE(ha != b);
    EXPECT_TRUE(ha != hb);
    // A second handle to the same object is equal, because the object's address is compared and
    // not the handle.
    EXPECT_TRUE(ha == RefPtr<Probe>(ha));
    EXPECT_TRUE(ha != nullptr);
    EXPECT_EQ(&*ha, a);
    EXPECT_EQ(ha.operator->(), a);
}

TEST(RefPtr, ConvertsFromADerivedHandle)
{
    int destroyed = 0;
    auto* derived = new DerivedProbe(&destroyed);
    RefPtr<DerivedProbe> handle(derived);
    derived->release();

    // Copying into a base-class handle retains, so the count goes from 1 to 2; the move below
    // passes on a reference and leaves it at 2.
    RefPtr<Probe> copied = handle;
    EXPECT_EQ(derived->getReferenceCount(), 2u);
    RefPtr<Ref> moved = std::move(handle);
    EXPECT_FALSE(handle);
    EXPECT_EQ(derived->getReferenceCount(), 2u);
    EXPECT_TRUE(moved == copied);

    copied.reset();
    moved.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, DetachHandsTheReferenceToTheCaller)
{
    int destroyed = 0;
    RefPtr<Probe> handle = soleHandle(&destroyed);
    Probe* probe = handle.get();

    // The count stays 1, and from here the caller owes the `release`.
    Probe* owned = handle.detach();
    EXPECT_EQ(owned, probe);
    EXPECT_FALSE(handle);
    EXPECT_EQ(owned->getReferenceCount(), 1u);
    owned->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, AdoptTakesOverAReferenceWithoutRetaining)
{
    int destroyed = 0;
    {
        // Building the handle from the pointer directly would give a count of 2, with one
        // reference nobody drops.
        const RefPtr<Probe> handle = RefPtr<Probe>::adopt(new Probe(&destroyed));
        EXPECT_EQ(handle->getReferenceCount(), 1u);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(RefPtr<Probe>::adopt(nullptr));
}

TEST(RefPtr, AVectorOfHandlesOwnsEachElement)
{
    int destroyed = 0;
    std::vector<RefPtr<Probe>> handles;
    for (int i = 0; i < 3; ++i)
    {
        auto* probe = new Probe(&destroyed);
        handles.emplace_back(probe);
        probe->release();
    }
    // Growth moves the handles: no reference is dropped or added.
    handles.reserve(64);
    for (const RefPtr<Probe>& handle : handles)
        EXPECT_EQ(handle->getReferenceCount(), 1u);
    // The later handles shift down over the erased one, and only the first probe may die in the
    // process.
    handles.erase(handles.begin());
    EXPECT_EQ(destroyed, 1);
    handles.clear();
    EXPECT_EQ(destroyed, 3);
}
