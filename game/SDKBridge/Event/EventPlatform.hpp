#pragma once

namespace SDKBridge::Event {

// The analytics back end an event is meant for; the game sends everything to All.
enum class EventPlatform : int { All = 0, AF = 1, GA = 2, FB = 3, UM = 4 };

}  // namespace SDKBridge::Event
