#pragma once

#include "skeleton/detail/JsonReader.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Atlas;
class MeshAttachment;
class VertexAttachment;
class Attachment;
class SkeletonData;
class Skin;
} // namespace engine

namespace engine::detail {

/// Reads the skins of a skeleton file (the 3.5-3.7 object form and the 3.8 array form) and their attachments,
/// resolving regions against the atlas. Bones and slots must already be in the data.
class SkinReader
{
public:
    SkinReader(JsonReader& reader, const Atlas* atlas) : m_reader(reader), m_atlas(atlas) {}

    bool read(const Json& root, SkeletonData& data);

private:
    /// The skin-only bones and constraints a skin switches on (the last skin read).
    bool readRequired(const Json& skin, SkeletonData& data);
    bool readSkin(const std::string& name, const Json& attachments, SkeletonData& data);
    bool readSlotAttachments(const Json& attachments, std::size_t slotIndex, Skin& skin, const std::string& where);
    Attachment* readAttachment(const std::string& key, const Json& map, std::size_t slotIndex,
                               const std::string& where);
    Attachment* readRegion(const std::string& name, const Json& map, const std::string& where);
    Attachment* readMesh(const std::string& name, const Json& map, std::size_t slotIndex, bool linked,
                         const std::string& where);
    /// `vertices` of a vertex attachment with `vertexCount` vertices, unweighted or weighted.
    bool readVertices(const Json& map, std::size_t vertexCount, VertexAttachment& out, const std::string& where);
    /// Resolves a mesh's atlas region by its path.
    void resolveRegion(MeshAttachment& mesh);
    bool linkMeshes(const SkeletonData& data);

    struct PendingLink
    {
        MeshAttachment* mesh; // held by its skin
        std::size_t slotIndex;
        std::string skin;
        std::string parent;
        bool deform;
        std::string where;
    };

    JsonReader& m_reader;
    const Atlas* m_atlas;
    std::vector<PendingLink> m_links;
    const SkeletonData* m_data = nullptr;
    int m_boneCount = 0;
    int m_missingRegions = 0;
    std::string m_firstMissingRegion;
};

} // namespace engine::detail
