#include "platform/render/warm_up.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/shader_cache_record.h"
#include "platform/render/sprites.h"
#include "platform/render/window.h"
#include "tools/common/game_run.h"
#include "tools/common/temp_folder.h"

using namespace engine;

// A start on an empty shader cache leaves the cache held unsettled, so that the starts after it draw every kind ahead
// again, and only a warm-up that finds every kind ready settles it: here the kinds are the process's own by then, as a
// settled cache holds them.
TEST(DrawingMadeAhead, AFirstStartHoldsTheCacheUnsettledUntilAWarmUpFindsEveryKindReady) {
    const TempFolder driverCache, userCache;
    setenv("MESA_SHADER_CACHE_DIR", driverCache.path().c_str(), 1);
    setenv("XDG_CACHE_HOME", userCache.path().c_str(), 1);
    openEngine({.display = Display::Offscreen, .width = 640, .height = 360});
    if (!render::drawsInSoftware()) GTEST_SKIP() << "only a software rasteriser's cache is probed";
    ASSERT_TRUE(render::mayLackKinds());
    // Each warm-up is timed, and a busy machine may slow a few past what a read-back takes.
    for (int tries = 0; tries < 20 && render::mayLackKinds(); ++tries)
        render::warmUpDrawing(render::pictureSmoothing(), render::WarmedUp::WhereCompiled);
    EXPECT_FALSE(render::mayLackKinds());
}
