#pragma once

namespace OrlinFramework {

// The build's platform flags. The game is built for Android; on Linux the device host
// plays the Android side, so the flags stay those of the phone build.
struct CommonDefine {
    static constexpr bool IsEditor = false;
    static constexpr bool IsIos = false;
    static constexpr bool IsAndroid = true;
};

}  // namespace OrlinFramework
