#pragma once

#include <cstdint>

namespace Movie::UI::Common {

// The forced ad between rounds, applied by the round result popups as a round ends: the
// success popup from question count 6, the fail popup above 5. Every fifth round (or,
// with the A/B switch "PASS_AD_TYPE" on, every fifth round not paid for by a rewarded
// video) the player gets a rewarded video or an interstitial, as "AD_TYPE" decides.
class PassLevelAdRule {
public:
    static constexpr int32_t kRoundsPerAd = 5;

    // Whether a forced ad is due: after kRoundsPerAd counted rounds when `countsRounds`
    // (the "PASS_AD_TYPE" switch), else when questionId − 5 is a multiple of kRoundsPerAd.
    static bool IsDue(int32_t passLevelCount, int32_t questionId, bool countsRounds);
    // Counts the round just ended unless a rewarded video paid for it, then shows the
    // forced ad when one is due. Main thread.
    static void Apply();

private:
    static void ShowForcedVideo();
    static void ShowInterstitial();
};

}  // namespace Movie::UI::Common
