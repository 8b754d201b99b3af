/*
 * Builds per-question event names from one prefix; level 5 gives "cus_level5_pass" on a pass. The
 * number is used as passed, so callers add the 1.
 */
#include "game/Movie/Util/EventKeys.hpp"

#include "engine/core/Format.hpp"

namespace Movie::Util {

std::string EventKeys::GetCUS_LEVELKey(int level) {
    return Engine::Format("{0}{1}", CUS_LEVEL, level);
}

std::string EventKeys::GetCUS_LEVEL_PASSKey(int level) {
    return Engine::Format("{0}{1}_pass", CUS_LEVEL, level);
}

std::string EventKeys::GetCUS_LEVEL_FAILKey(int level) {
    return Engine::Format("{0}{1}_fail", CUS_LEVEL, level);
}

}  // namespace Movie::Util
