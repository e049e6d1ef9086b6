#include "base/Log.h"

int main()
{
    engine::log::info("tovili", "no game yet");
    return 0;
}
