#pragma once

namespace Movie {

// A marker for state that must survive a re-login (a reload of the start scene). It has
// no members and nothing consults it: it documents intent where it is used as a base or
// a tag.
struct DontClearOnReloginIn {};

}  // namespace Movie
