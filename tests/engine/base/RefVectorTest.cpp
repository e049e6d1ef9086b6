/*
 * Checks that a `RefVector` holds one reference to each element and drops it when the element is
 * erased, popped, replaced or cleared. `adoptedBy` makes the vector the sole owner, so a probe's
 * destruction shows exactly when the vector let go.
 */
#include "base/RefVector.h"
#include "RefProbe.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine;
using reftest::Probe;

namespace {

// A probe whose only reference is the one a RefVector takes.
Probe* adoptedBy(RefVector<Probe>& vector, int* destroyed)
{
    auto* probe = new Probe(destroyed);
    vector.pushBack(probe);
    // Must come after `pushBack`: released first, the probe would reach a count of 0 and be
    // deleted.
    probe->release();
    return probe;
}

} // namespace

TEST(RefVector, OwnsEachElementUntilItIsRemoved)
{
    int destroyed = 0;
    RefVector<Probe> vector;
    Probe* a = adoptedBy(vector, &destroyed);
    Probe* b = adoptedBy(vector, &destroyed);
    Probe* c = adoptedBy(vector, &destroyed);
    EXPECT_EQ(vector.items(), (std::vector<Probe*>{a, b, c}));

    EXPECT_TRUE(vector.eraseObject(b));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(vector.eraseObject(b));
    vector.popBack();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(vector.items(), (std::vector<Probe*>{a}));
    {
        // Moving hands over the last element, which then dies with `dropped` at the end of the
        // block.
        RefVector<Probe> dropped = std::move(vector);
        EXPECT_TRUE(vector.empty());
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(RefVector, ReplacingAnElementWithItselfKeepsIt)
{
    int destroyed = 0;
    RefVector<Probe> vector;
    Probe* a = adoptedBy(vector, &destroyed);
    // The new element has to be retained before the old one is released, as here they are the same
    // object with a count of 1.
    vector.replace(0, a);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(a->getReferenceCount(), 1u);

    auto* b = new Probe(&destroyed);
    vector.replace(0, b);
    b->release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(vector.front(), b);
}

TEST(RefVector, ACopyIsASnapshotThatKeepsElementsAlive)
{
    int destroyed = 0;
    RefVector<Probe> vector;
    Probe* a = adoptedBy(vector, &destroyed);
    adoptedBy(vector, &destroyed);
    {
        const RefVector<Probe> snapshot = vector;
        // The snapshot has its own references, so both probes outlive this and go when it leaves
        // scope.
        vector.clear();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(snapshot.front(), a);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(RefVector, ClearEmptiesTheVectorBeforeReleasing)
{
    // An element whose destructor looks at the vector holding it finds it already empty.
    struct Watcher : Ref
    {
        explicit Watcher(const RefVector<Watcher>* owner, std::size_t* seen) : owner(owner), seen(seen) {}
        // Runs once for each watcher and overwrites `seen`, so the value left is the one the last
        // destroyed watcher found.
        ~Watcher() override { *seen = owner->size(); }
        const RefVector<Watcher>* owner;
        std::size_t* seen;
    };
    // A size the vector never has here, so a final 0 also proves that a destructor ran.
    std::size_t seen = 99;
    RefVector<Watcher> vector;
    for (int i = 0; i < 2; ++i)
    {
        auto* watcher = new Watcher(&vector, &seen);
        vector.pushBack(watcher);
        watcher->release();
    }
    vector.clear();
    EXPECT_EQ(seen, 0u);
}
