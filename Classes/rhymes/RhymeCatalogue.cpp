/*
 * Answers lookups on a fixed table of videos: find() checks the number, and isPresent(),
 * localFile() and requestDownload() go through it, so they handle a bad number by testing for
 * nullptr.
 */
#include "rhymes/RhymeCatalogue.h"

#include "core/demoClass.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace game {

namespace {
// A row's position must be its number minus kFirst, because find() indexes the table instead of
// searching it: find(3) reads element 2, Oldmacdonald.mp4. The file name is also the stored-flag
// key and the download argument, so renaming one changes all three uses.
constexpr std::array<RhymeVideo, RhymeCatalogue::kLast> kVideos = {{
    {1, "BaBaBlackSheep.mp4", 73.39f},
    {2, "IncyWincySpider.mp4", 54.55f},
    {3, "Oldmacdonald.mp4", 149.65f},
    {4, "RainRain.mp4", 87.91f},
    {5, "Twinkal.mp4", 116.91f},
}};
} // namespace

const std::array<RhymeVideo, RhymeCatalogue::kLast>& RhymeCatalogue::videos()
{
    return kVideos;
}

const RhymeVideo* RhymeCatalogue::find(int number)
{
    if (number < kFirst || number > kLast)
        return nullptr;
    return &kVideos[static_cast<std::size_t>(number - kFirst)];
}

const RhymeVideo* RhymeCatalogue::findByFileName(const std::string& fileName)
{
    for (const RhymeVideo& video : kVideos)
        if (fileName == video.fileName)
            return &video;
    return nullptr;
}

bool RhymeCatalogue::isPresent(int number)
{
    const RhymeVideo* video = find(number);
    return video != nullptr && engine::UserDefault::getInstance().getBoolForKey(video->fileName);
}

std::string RhymeCatalogue::localFile(int number)
{
    const RhymeVideo* video = find(number);
    if (video == nullptr)
        return {};
    return engine::FileUtils::getInstance().getWritablePath() + video->fileName;
}

void RhymeCatalogue::requestDownload(int number)
{
    if (const RhymeVideo* video = find(number))
        demoClass::downloadVideo(video->fileName);
}

} // namespace game
