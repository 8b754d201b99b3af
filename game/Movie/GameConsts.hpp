#pragma once

namespace Movie {

// Constants of the game. The server addresses and the envelope secrets are deployment
// settings of the transport, not constants.
struct GameConsts {
    // The avatar identifier that means no avatar is set.
    static constexpr const char* DEFAULT_AVATAR = "0";
    // Address of the default avatar picture.
    static constexpr const char* DEFAULT_AVATAR_PATH = "Common/Textures/avatar";
    // A general remote time-out in seconds (the transport has its own per request kind).
    static constexpr int REMOTE_TIME_OUT = 10;
};

}  // namespace Movie
