// libFuzzer target for the settings file: a file that reads is written again and must read back to the same
// settings, bit for bit; every value is converted as a getter of another type would.
#include "FuzzSupport.h"
#include "platform/detail/SettingCodec.h"
#include "platform/detail/SettingsXml.h"

#include <cstdlib>

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    detail::SettingMap settings;
    std::string error;
    if (!detail::parseSettingsXml(fuzzsupport::text(bytes, size), settings, error))
        return 0;
    for (const auto& [key, setting] : settings)
    {
        detail::toInt(detail::toNumber(setting));
        detail::settingText(setting);
    }
    detail::SettingMap again;
    if (!detail::parseSettingsXml(detail::writeSettingsXml(settings), again, error) || again.size() != settings.size())
        std::abort();
    for (const auto& [key, setting] : settings)
    {
        const auto found = again.find(key);
        if (found == again.end() || !detail::sameSetting(found->second, setting))
            std::abort();
    }
    return 0;
}
