// assetgen: writes the placeholder asset set of the manifest.
//   assetgen --manifest DIR --out DIR --fonts DIR
// Exit status 0 on success, 1 when the manifest or an output file fails, 2 for a bad command line.

#include "AssetGenerator.h"
#include "Manifest.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: assetgen --manifest DIR --out DIR --fonts DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string manifestFolder, outFolder, fontFolder;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--manifest") == 0)
            manifestFolder = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0)
            outFolder = argv[i + 1];
        else if (std::strcmp(argv[i], "--fonts") == 0)
            fontFolder = argv[i + 1];
        else
            return usage();
    }
    if (argc % 2 == 0 || manifestFolder.empty() || outFolder.empty() || fontFolder.empty())
        return usage();

    assetgen::Manifest manifest;
    if (!manifest.load(manifestFolder))
    {
        std::fprintf(stderr, "assetgen: %s\n", manifest.error().c_str());
        return 1;
    }
    assetgen::AssetGenerator generator(manifest, fontFolder);
    if (!generator.run(outFolder))
    {
        std::fprintf(stderr, "assetgen: %s\n", generator.error().c_str());
        return 1;
    }
    std::printf("assetgen: %zu images, %zu skeletons, %zu sounds, %zu particle files, %zu strings, %zu fonts, "
                "%zu videos in %s\n",
                manifest.images().size(), manifest.skeletons().size(), manifest.sounds().size(),
                manifest.particles().size(), manifest.strings().size(), manifest.fonts().size(),
                manifest.videos().size(), outFolder.c_str());
    return 0;
}
