/*
 * Turns the "skins" part of a parsed skeleton file into Skin objects inside a SkeletonData. read()
 * walks down from skins to slots to attachments, and each level extends a `where` text so that the
 * first error recorded in the shared JsonReader names its exact place. Failure travels back up as
 * false or a null attachment. Linked meshes cannot be finished on the way, so they queue in
 * m_links and are joined to their parents after the last skin. Images absent from the atlas do not
 * fail the load; they are counted and reported as one skipped feature.
 */
#include "skeleton/detail/SkinReader.h"

#include "skeleton/Atlas.h"
#include "skeleton/BoundingBoxAttachment.h"
#include "skeleton/ClippingAttachment.h"
#include "skeleton/MeshAttachment.h"
#include "skeleton/PathAttachment.h"
#include "skeleton/PointAttachment.h"
#include "skeleton/RegionAttachment.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Skin.h"

#include <functional>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::detail {

// Returns true with the data untouched when the file has no "skins". Otherwise bones, slots and
// any constraints the skins name must already be in `data`, because they are looked up by name or
// checked by index here.
bool SkinReader::read(const Json& root, SkeletonData& data)
{
    const auto skins = root.find("skins");
    if (!skins)
        return true;
    // Set before the first skin is read: clipping attachments look up their end slot through
    // m_data, and weighted vertices are checked against m_boneCount.
    m_data = &data;
    m_boneCount = static_cast<int>(data.getBones().size());
    // In the object form each member is a skin name with its attachments. In the array form each
    // entry carries its own name and attachments, and only that form can list required bones and
    // constraints.
    if (skins->is_object())
    {
        for (const auto& [name, attachments] : skins->items())
        {
            if (!readSkin(name, attachments, data))
                return false;
        }
    }
    else if (skins->is_array())
    {
        for (const Json skin : *skins)
        {
            std::string name;
            if (!m_reader.expectObject(skin, "a skin") || !m_reader.requireString(skin, "name", name, "a skin"))
                return false;
            // A skin may list only bones or constraints, so missing attachments count as an empty
            // object and the skin is still created. readRequired must follow readSkin, since it
            // writes to the skin added last.
            const Json found = skin.find("attachments");
            if (!readSkin(name, found ? found : Json::emptyObject(), data) || !readRequired(skin, data))
                return false;
        }
    }
    else
    {
        return m_reader.fail("'skins' is neither an object nor an array");
    }
    // Waits until every skin is in the data, because a linked mesh may name a parent in a skin
    // that comes later in the file.
    if (!linkMeshes(data))
        return false;
    // A note, not an error: the load still succeeds. With three misses, the first for path 'head',
    // it reads "3 attachment(s) not in the atlas (first 'head')".
    if (m_missingRegions > 0)
        m_reader.skip(std::to_string(m_missingRegions) + " attachment(s) not in the atlas (first '" +
                      m_firstMissingRegion + "')");
    return true;
}

bool SkinReader::readRequired(const Json& skin, SkeletonData& data)
{
    // Relies on readSkin having just added this skin; there must be at least one skin in the data.
    Skin& read = *data.getSkins().back();
    const std::string where = "skin '" + read.getName() + "'";
    // One row per kind of list: the JSON key, the kind stored in the skin, and the lookup from
    // name to index, where a negative result means unknown. A further kind needs only a further
    // row.
    struct List
    {
        const char* key;
        Skin::Required kind;
        std::function<int(const std::string&)> find;
    };
    const List lists[] = {
        {"bones", Skin::Required::Bones, [&](const std::string& n) { return data.findBoneIndex(n); }},
        {"ik", Skin::Required::Ik, [&](const std::string& n) { return data.findIkConstraintIndex(n); }},
        {"transform", Skin::Required::Transform,
         [&](const std::string& n) { return data.findTransformConstraintIndex(n); }},
        {"path", Skin::Required::Path, [&](const std::string& n) { return data.findPathConstraintIndex(n); }},
    };
    for (const List& list : lists)
    {
        const Json names = skin.find(list.key);
        if (names.is_null())
            continue;
        if (!m_reader.expectArray(names, where + ", '" + list.key + "'"))
            return false;
        std::vector<int> indexes;
        for (const Json name : names)
        {
            // An entry that is not a string gets -1 as well, so it ends in the same error as an
            // unknown name.
            const int index = name.is_string() ? list.find(std::string(name.str())) : -1;
            if (index < 0)
                return m_reader.fail(where + ": '" + list.key + "' names something unknown");
            indexes.push_back(index);
        }
        // Reached only when the key is present; an empty array stores an empty list, while an
        // absent one leaves the skin as it was.
        read.setRequired(list.kind, std::move(indexes));
    }
    return true;
}

// Builds the skin on its own and hands it to the data as the last step, so a skin that fails
// halfway is never added.
bool SkinReader::readSkin(const std::string& name, const Json& attachments, SkeletonData& data)
{
    const std::string where = "skin '" + name + "'";
    // Names must be unique because linked meshes find their parent's skin by name.
    if (data.findSkin(name) != nullptr)
        return m_reader.fail(where + " is defined twice");
    if (!m_reader.expectObject(attachments, where))
        return false;
    auto skin = std::make_unique<Skin>(name, data.getSlots().size());
    for (const auto& [slotName, slotAttachments] : attachments.items())
    {
        const int slotIndex = data.findSlotIndex(slotName);
        if (slotIndex < 0)
            return m_reader.fail(where + ": unknown slot '" + slotName + "'");
        if (!readSlotAttachments(slotAttachments, static_cast<std::size_t>(slotIndex), *skin,
                                 where + ", slot '" + slotName + "'"))
            return false;
    }
    data.addSkin(std::move(skin));
    return true;
}

// A null from readAttachment means the error is already recorded, so this only passes the failure
// on.
bool SkinReader::readSlotAttachments(const Json& attachments, std::size_t slotIndex, Skin& skin,
                                     const std::string& where)
{
    if (!m_reader.expectObject(attachments, where))
        return false;
    for (const auto& [key, map] : attachments.items())
    {
        Attachment* attachment = readAttachment(key, map, slotIndex, where + ", attachment '" + key + "'");
        if (attachment == nullptr)
            return false;
        // Stored under the key, not the attachment's own name. A key "hand" whose "name" is
        // "hand-open" is still found as "hand", also when a linked mesh names it as parent.
        skin.setAttachment(slotIndex, key, attachment);
    }
    return true;
}

// Picks the reader by "type", which defaults to "region", while "name" defaults to the key.
// Returns null exactly when an error was recorded; an unknown type is such an error, not a skipped
// feature.
Attachment* SkinReader::readAttachment(const std::string& key, const Json& map, std::size_t slotIndex,
                                       const std::string& where)
{
    std::string name = key;
    std::string type = "region";
    if (!m_reader.expectObject(map, where) || !m_reader.readString(map, "name", name, where) ||
        !m_reader.readString(map, "type", type, where))
        return nullptr;
    if (type == "region")
        return readRegion(name, map, where);
    if (type == "mesh" || type == "linkedmesh")
        return readMesh(name, map, slotIndex, type == "linkedmesh", where);
    if (type == "point")
    {
        float x = 0.0f, y = 0.0f, rotation = 0.0f;
        if (!m_reader.readNumber(map, "x", x, where) || !m_reader.readNumber(map, "y", y, where) ||
            !m_reader.readNumber(map, "rotation", rotation, where))
            return nullptr;
        PointAttachment* point = PointAttachment::create(name);
        point->setPlacement(x * m_reader.getScale(), y * m_reader.getScale(), rotation);
        return point;
    }
    float count = 0.0f;
    if (type == "boundingbox" || type == "path" || type == "clipping")
    {
        if (!m_reader.readNumber(map, "vertexCount", count, where))
            return nullptr;
        // The range is tested first so that the conversion to int is always defined; the round
        // trip then refuses fractions: 12.5 becomes 12 and no longer matches.
        if (!(count >= 0.0f && count <= 65535.0f) || count != static_cast<float>(static_cast<int>(count)))
        {
            m_reader.fail(where + ": 'vertexCount' is out of range");
            return nullptr;
        }
    }
    const std::size_t vertexCount = static_cast<std::size_t>(count);
    if (type == "boundingbox")
    {
        BoundingBoxAttachment* box = BoundingBoxAttachment::create(name);
        return readVertices(map, vertexCount, *box, where) ? box : nullptr;
    }
    if (type == "path")
    {
        bool closed = false, constantSpeed = true;
        std::vector<float> lengths;
        if (!m_reader.readBool(map, "closed", closed, where) ||
            !m_reader.readBool(map, "constantSpeed", constantSpeed, where) ||
            !m_reader.readNumbers(map, "lengths", lengths, false, where))
            return nullptr;
        // Lengths are distances in the same units as the vertices, so they take the load scale
        // too.
        for (float& length : lengths)
            length *= m_reader.getScale();
        PathAttachment* path = PathAttachment::create(name);
        path->setShape(closed, constantSpeed, std::move(lengths));
        return readVertices(map, vertexCount, *path, where) ? path : nullptr;
    }
    if (type == "clipping")
    {
        std::string end;
        if (!m_reader.readString(map, "end", end, where))
            return nullptr;
        ClippingAttachment* clip = ClippingAttachment::create(name);
        if (!end.empty())
        {
            // Slots are complete before skins are read, so a negative index means a wrong name and
            // not a slot still to come.
            clip->setEndSlot(m_data->findSlotIndex(end));
            if (clip->getEndSlot() < 0)
            {
                m_reader.fail(where + ": unknown end slot '" + end + "'");
                return nullptr;
            }
        }
        return readVertices(map, vertexCount, *clip, where) ? clip : nullptr;
    }
    m_reader.fail(where + ": unknown type '" + type + "'");
    return nullptr;
}

// A plain mesh is read completely here. A linked mesh gets only its name, path, color and region;
// the rest waits in m_links for linkMeshes.
Attachment* SkinReader::readMesh(const std::string& name, const Json& map, std::size_t slotIndex, bool linked,
                                 const std::string& where)
{
    std::string path = name;
    Color4F color;
    bool hasColor = false;
    if (!m_reader.readString(map, "path", path, where) || !m_reader.readColor(map, "color", color, hasColor, where))
        return nullptr;
    MeshAttachment* mesh = MeshAttachment::create(name, linked ? AttachmentType::LinkedMesh : AttachmentType::Mesh);
    mesh->setPath(path);
    mesh->setColor(color);
    if (linked)
    {
        // Defaults for absent keys: an empty skin stands for the default skin, and deform is true.
        // `where` is stored because linkMeshes runs long after this call and still has to name the
        // place in its errors.
        PendingLink link{mesh, slotIndex, "", "", true, where};
        if (!m_reader.requireString(map, "parent", link.parent, where) ||
            !m_reader.readString(map, "skin", link.skin, where) ||
            !m_reader.readBool(map, "deform", link.deform, where))
            return nullptr;
        // The region comes from the linked mesh's own path, so it can show another image than its
        // parent.
        resolveRegion(*mesh);
        m_links.push_back(std::move(link));
        return mesh;
    }
    std::vector<float> uvs;
    float hull = 0.0f;
    if (!m_reader.readNumbers(map, "uvs", uvs, true, where) || !m_reader.readNumber(map, "hull", hull, where))
        return nullptr;
    // The UVs decide the vertex count that the triangles, vertices and hull are checked against: 8
    // numbers make 4 vertices, 7 are refused.
    if (uvs.size() % 2 != 0 || uvs.size() / 2 > 65535)
    {
        m_reader.fail(where + ": 'uvs' must hold a pair per vertex");
        return nullptr;
    }
    const std::size_t vertexCount = uvs.size() / 2;
    std::vector<int> triangles;
    // The vertex count is the limit, so with 4 vertices an index of 4 is refused and no triangle
    // can point past the end.
    if (!m_reader.readIndices(map, "triangles", triangles, static_cast<int>(vertexCount), where))
        return nullptr;
    if (triangles.size() % 3 != 0)
    {
        m_reader.fail(where + ": 'triangles' must hold three indices per triangle");
        return nullptr;
    }
    if (!readVertices(map, vertexCount, *mesh, where))
        return nullptr;
    mesh->setRegionUVs(std::move(uvs));
    mesh->setTriangles(std::move(triangles));
    // An odd hull value is corrected instead of refused: with 4 vertices, 10 becomes 4, -1 becomes
    // 0 and 3.7 is cut to 3.
    mesh->setHullLength(static_cast<int>(std::clamp(hull, 0.0f, static_cast<float>(vertexCount))));
    resolveRegion(*mesh);
    return mesh;
}

// Without an atlas nothing is looked up or counted. The post-increment is zero only for the first
// miss, so the first path is kept while the count goes on, shared with readRegion.
void SkinReader::resolveRegion(MeshAttachment& mesh)
{
    const AtlasRegion* region = m_atlas != nullptr ? m_atlas->findRegion(mesh.getPath()) : nullptr;
    if (region != nullptr)
        mesh.setRegion(*region);
    else if (m_atlas != nullptr && m_missingRegions++ == 0)
        m_firstMissingRegion = mesh.getPath();
}

bool SkinReader::readVertices(const Json& map, std::size_t vertexCount, VertexAttachment& out, const std::string& where)
{
    std::vector<float> vertices;
    if (!m_reader.readNumbers(map, "vertices", vertices, true, where))
        return false;
    const float scale = m_reader.getScale();
    // The length alone tells the two forms apart. Four vertices take 8 numbers unweighted but at
    // least 20 weighted, since a weighted vertex needs a bone count and one group of four; the two
    // can coincide only at zero vertices.
    if (vertices.size() == vertexCount * 2)
    {
        for (float& v : vertices)
            v *= scale;
        out.setVertices({}, std::move(vertices), vertexCount);
        return true;
    }
    // Weighted: per vertex a bone count, then that many (bone index, x, y, weight) groups.
    std::vector<int> bones;
    std::vector<float> groups;
    std::size_t i = 0;
    for (std::size_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        if (i >= vertices.size())
            return m_reader.fail(where + ": 'vertices' is shorter than its vertex count");
        const float count = vertices[i++];
        // `i` already stands behind the count here. The range test comes before the cast to
        // size_t, and the length test guarantees that the loop below can read all its groups
        // without further checks.
        if (!(count >= 1.0f && count <= static_cast<float>(m_boneCount)) || count != std::floor(count) ||
            i + static_cast<std::size_t>(count) * 4 > vertices.size())
            return m_reader.fail(where + ": a weighted vertex has a bad bone count");
        bones.push_back(static_cast<int>(count));
        for (int k = 0; k < static_cast<int>(count); ++k, i += 4)
        {
            const float bone = vertices[i];
            if (!(bone >= 0.0f && bone < static_cast<float>(m_boneCount)) || bone != std::floor(bone))
                return m_reader.fail(where + ": a weighted vertex names a bone out of range");
            bones.push_back(static_cast<int>(bone));
            // Positions take the load scale, weights do not. At scale 2 the vertex [2, 0, 10, 5,
            // 0.5, 3, -4, 5, 0.5] adds 2, 0, 3 to `bones` and 20, 10, 0.5, -8, 10, 0.5 to
            // `groups`.
            groups.insert(groups.end(), {vertices[i + 1] * scale, vertices[i + 2] * scale, vertices[i + 3]});
        }
    }
    // Numbers left over mean the vertex count and the array disagree, so the data is refused
    // instead of cut off.
    if (i != vertices.size())
        return m_reader.fail(where + ": 'vertices' does not match its vertex count");
    out.setVertices(std::move(bones), std::move(groups), vertexCount);
    return true;
}

bool SkinReader::linkMeshes(const SkeletonData& data)
{
    // A parent may itself be a linked mesh listed later, so link in rounds until nothing changes.
    std::vector<const MeshAttachment*> linked;
    // If A links to B and B to the plain mesh C, with A queued first, round one passes over A and
    // links B, and round two links A.
    while (!m_links.empty())
    {
        bool progress = false;
        for (auto it = m_links.begin(); it != m_links.end();)
        {
            const Skin* skin = it->skin.empty() ? data.getDefaultSkin() : data.findSkin(it->skin);
            if (skin == nullptr)
                return m_reader.fail(it->where + ": unknown skin '" + (it->skin.empty() ? "default" : it->skin) + "'");
            // The parent is looked up in the same slot as the linked mesh; the cast also gives
            // null for an attachment that is not a mesh.
            const auto* parent = dynamic_cast<const MeshAttachment*>(skin->getAttachment(it->slotIndex, it->parent));
            if (parent == nullptr)
                return m_reader.fail(it->where + ": unknown parent mesh '" + it->parent + "'");
            // A mesh naming itself as parent counts as pending too, so it never links and is
            // reported as a loop.
            const bool parentPending = std::any_of(m_links.begin(), m_links.end(),
                                                   [&](const PendingLink& other) { return other.mesh == parent; });
            if (parentPending)
            {
                ++it;
                continue;
            }
            it->mesh->linkTo(*parent, it->deform);
            it = m_links.erase(it);
            progress = true;
        }
        // A whole round without a link means that each remaining mesh waits for another one in the
        // queue, which further rounds cannot change.
        if (!progress)
            return m_reader.fail(m_links.front().where + ": linked meshes form a loop");
    }
    return true;
}

Attachment* SkinReader::readRegion(const std::string& name, const Json& map, const std::string& where)
{
    std::string path = name;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    float width = 0.0f, height = 0.0f;
    Color4F color;
    bool hasColor = false;
    // The chain stops at the first field of a wrong type, so that error is the one recorded.
    // Absent fields keep the defaults above.
    const bool ok =
        m_reader.readString(map, "path", path, where) && m_reader.readNumber(map, "x", x, where) &&
        m_reader.readNumber(map, "y", y, where) && m_reader.readNumber(map, "rotation", rotation, where) &&
        m_reader.readNumber(map, "scaleX", scaleX, where) && m_reader.readNumber(map, "scaleY", scaleY, where) &&
        m_reader.readNumber(map, "width", width, where) && m_reader.readNumber(map, "height", height, where) &&
        m_reader.readColor(map, "color", color, hasColor, where);
    if (!ok)
        return nullptr;
    // Absent numbers are no error for readNumber and would leave a size of 0, so presence is
    // checked separately.
    if (!map.contains("width") || !map.contains("height"))
    {
        m_reader.fail(where + ": a region needs 'width' and 'height'");
        return nullptr;
    }
    // Only distances take the load scale: at 0.5, x 20 and width 100 become 10 and 50, while
    // rotation, scaleX and scaleY stay as written.
    const float scale = m_reader.getScale();
    RegionAttachment* region = RegionAttachment::create(name);
    region->setPath(path);
    region->setPosition(x * scale, y * scale);
    region->setRotation(rotation);
    region->setScale(scaleX, scaleY);
    region->setSize(width * scale, height * scale);
    region->setColor(color);
    // Without an atlas the caller wants sizes only, so nothing is missing.
    const AtlasRegion* atlasRegion = m_atlas != nullptr ? m_atlas->findRegion(path) : nullptr;
    if (atlasRegion != nullptr)
        region->setRegion(*atlasRegion);
    else if (m_atlas != nullptr && m_missingRegions++ == 0)
        m_firstMissingRegion = path;
    // Comes last, once position, rotation, scale, size and region have been set.
    region->updateOffset();
    return region;
}

} // namespace engine::detail
