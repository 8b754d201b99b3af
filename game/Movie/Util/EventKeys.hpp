/*
 * Collects event names in one place, so that senders pass a constant to
 * EventAnalysisUtil::TraceVEvent instead of typing the text. Most names are complete strings; the
 * functions at the end build the numbered ones from CUS_LEVEL. The text is what gets sent, so
 * changing a string sends a different event, while renaming a constant changes nothing outside the
 * code.
 */
#pragma once

#include <string>

namespace Movie::Util {

// The names of the analytics events the game sends, and the per-question names.
struct EventKeys {
    static constexpr const char* AF_AD_CLICK = "af_ad_click";
    static constexpr const char* AF_AD_VIEW = "af_ad_view";
    static constexpr const char* AF_AD_CLICK_RV = "af_ad_click_rv";
    static constexpr const char* AF_AD_VIEW_RV = "af_ad_view_rv";
    static constexpr const char* AF_AD_CLICK_INT = "af_ad_click_int";
    static constexpr const char* AF_AD_VIEW_INT = "af_ad_view_int";
    // The banner and native names say "clicks", where the general, rv and int ones say "click".
    // Take the constant; a name put together from the pattern would not match.
    static constexpr const char* AF_AD_CLICKS_BANNER = "af_ad_clicks_banner";
    static constexpr const char* AF_AD_VIEW_BANNER = "af_ad_view_banner";
    static constexpr const char* AF_AD_CLICKS_NATIVE = "af_ad_clicks_native";
    static constexpr const char* AF_AD_VIEW_NATIVE = "af_ad_view_native";
    static constexpr const char* CUS_LOGIN = "cus_login";
    // The day is a fixed part of the name, not a number filled in at run time.
    static constexpr const char* CUS_RETENTION_DAY_1_LOGIN = "cus_retention_day_1_login";
    static constexpr const char* CUS_APP_OPEN = "cus_app_open";
    static constexpr const char* CUS_HONGBAO_BUTTON_CLICK = "cus_hongbao_button_click";
    static constexpr const char* CUS_CARD_BUTTON_CLICK = "cus_card_button_click";
    static constexpr const char* CUS_HONGBAOOUT_BUTTON_CLICK = "cus_hongbaoout_button_click";
    static constexpr const char* CUS_HONGBAODROP_BUTTON_CLICK = "cus_hongbaodrop_button_click";
    static constexpr const char* CUS_HONGBAOCHANCE_BUTTON_CLICK = "cus_hongbaochance_button_click";
    // The text has a dot where the identifier has an underscore, since C++ names cannot contain
    // one: REDEEM0_3 sends "redeem0.3". Lowercasing the identifier would give another event.
    static constexpr const char* CUS_REDEEM0_3_BUTTON_CLICK = "cus_redeem0.3_button_click";
    static constexpr const char* CUS_REDEEM0_5_BUTTON_CLICK = "cus_redeem0.5_button_click";
    static constexpr const char* CUS_REDEEM300_BUTTON_CLICK = "cus_redeem300_button_click";
    // From here to CUS_CARD_BACK the names carry no "_button" part, unlike the click events above.
    static constexpr const char* CUS_REDEEM_TURNTABLE_CLICK = "cus_redeem_turntable_click";
    static constexpr const char* CUS_TURNTABLE_CLICK = "cus_turntable_click";
    static constexpr const char* CUS_CARD_SHOW = "cus_card_show";
    static constexpr const char* CUS_CARD_SUCCESS = "cus_card_success";
    static constexpr const char* CUS_CARD_BACK = "cus_card_back";
    // Only 1, 6, 11 and 20 have a name; no function builds one for other numbers, so a sender has
    // to pick among these four.
    static constexpr const char* CUS_CARD_1 = "cus_card_1";
    static constexpr const char* CUS_CARD_6 = "cus_card_6";
    static constexpr const char* CUS_CARD_11 = "cus_card_11";
    static constexpr const char* CUS_CARD_20 = "cus_card_20";
    static constexpr const char* CUS_LOADING_START = "cus_loading_start";
    static constexpr const char* CUS_LOADING_FINISH = "cus_loading_finish";
    static constexpr const char* CUS_LOADING_AGREE = "cus_loading_agree";
    // The prefix of the numbered names, to which the functions below add the question number and,
    // for a result, "_pass" or "_fail". Changing it renames all of those at once, but not the
    // three sums below, which are literals of their own.
    static constexpr const char* CUS_LEVEL = "cus_level";
    static constexpr const char* CUS_LEVEL_SUM = "cus_level_sum";
    // Sent after a right answer once the success popup has opened, whatever the question; the
    // numbered pass event beside it goes out only when SendsPerQuestionEvent accepts the index.
    // CUS_LEVEL_FAIL_SUM is paired with the numbered fail event in the same way.
    static constexpr const char* CUS_LEVEL_PASS_SUM = "cus_level_pass_sum";
    static constexpr const char* CUS_LEVEL_FAIL_SUM = "cus_level_fail_sum";
    static constexpr const char* CUS_AD_INT_VIEW_CLICK = "cus_ad_int_view_click";
    static constexpr const char* CUS_AD_INT_VIEW_SUCCESS = "cus_ad_int_view_success";
    static constexpr const char* CUS_AD_INT_VIEW_FAIL = "cus_ad_int_view_fail";
    // This group has no "_click" name: the bare name comes first, and its success and fail forms
    // extend it.
    static constexpr const char* CUS_AD_RV_FORCE_VIEW = "cus_ad_rv_force_view";
    static constexpr const char* CUS_AD_RV_FORCE_VIEW_SUCCESS = "cus_ad_rv_force_view_success";
    static constexpr const char* CUS_AD_RV_FORCE_VIEW_FAIL = "cus_ad_rv_force_view_fail";
    static constexpr const char* CUS_LEADERBOARD_BUTTON_CLICK = "cus_leaderboard_button_click";
    static constexpr const char* CUS_SIGN30DAY_BUTTON_CLICK = "cus_sign30day_button_click";
    static constexpr const char* CUS_TITLEREWARD_BUTTON_CLICK = "cus_titlereward_button_click";

    // Rewarded videos of the reward popups and the rewarded-video button.
    static constexpr const char* CUS_AD_RV_CARD_CLICK = "cus_ad_rv_card_click";
    // A failed view and a plain fail are separate events with separate texts; the card's plain
    // fail stands at the end of this list.
    static constexpr const char* CUS_AD_RV_CARD_VIEW = "cus_ad_rv_card_view";
    static constexpr const char* CUS_AD_RV_CARD_VIEW_FAIL = "cus_ad_rv_card_view_fail";
    static constexpr const char* CUS_AD_RV_CARD_SUCCESS = "cus_ad_rv_card_success";
    // The double-reward groups, this one and DOUBLEHONGBAO, have six steps each, beginning with a
    // show event.
    static constexpr const char* CUS_AD_RV_DOUBLECARDREWARD_SHOW = "cus_ad_rv_doublecardreward_show";
    static constexpr const char* CUS_AD_RV_DOUBLECARDREWARD_CLICK = "cus_ad_rv_doublecardreward_click";
    static constexpr const char* CUS_AD_RV_DOUBLECARDREWARD_VIEW = "cus_ad_rv_doublecardreward_view";
    static constexpr const char* CUS_AD_RV_DOUBLECARDREWARD_VIEW_FAIL =
        "cus_ad_rv_doublecardreward_view_fail";
    static constexpr const char* CUS_AD_RV_DOUBLECARDREWARD_SUCCESS = "cus_ad_rv_doublecardreward_success";
    static constexpr const char* CUS_AD_RV_DOUBLECARDREWARD_FAIL = "cus_ad_rv_doublecardreward_fail";
    static constexpr const char* CUS_AD_RV_DOUBLEHONGBAO_SHOW = "cus_ad_rv_doublehongbao_show";
    static constexpr const char* CUS_AD_RV_DOUBLEHONGBAO_CLICK = "cus_ad_rv_doublehongbao_click";
    static constexpr const char* CUS_AD_RV_DOUBLEHONGBAO_VIEW = "cus_ad_rv_doublehongbao_view";
    static constexpr const char* CUS_AD_RV_DOUBLEHONGBAO_VIEW_FAIL = "cus_ad_rv_doublehongbao_view_fail";
    static constexpr const char* CUS_AD_RV_DOUBLEHONGBAO_SUCCESS = "cus_ad_rv_doublehongbao_success";
    static constexpr const char* CUS_AD_RV_DOUBLEHONGBAO_FAIL = "cus_ad_rv_doublehongbao_fail";
    // Five steps only: this group has no show event, so it begins with the click.
    static constexpr const char* CUS_AD_RV_AIRDROPHONGBAO_CLICK = "cus_ad_rv_airdrophongbao_click";
    static constexpr const char* CUS_AD_RV_AIRDROPHONGBAO_VIEW = "cus_ad_rv_airdrophongbao_view";
    static constexpr const char* CUS_AD_RV_AIRDROPHONGBAO_VIEW_FAIL = "cus_ad_rv_airdrophongbao_view_fail";
    static constexpr const char* CUS_AD_RV_AIRDROPHONGBAO_SUCCESS = "cus_ad_rv_airdrophongbao_success";
    static constexpr const char* CUS_AD_RV_AIRDROPHONGBAO_FAIL = "cus_ad_rv_airdrophongbao_fail";
    // A card-placement video closed without its reward.
    static constexpr const char* CUS_AD_RV_CARD_FAIL = "cus_ad_rv_card_fail";

    // "cus_level<N>", N being the question number (the stored index + 1).
    static std::string GetCUS_LEVELKey(int level);
    // "cus_level<N>_pass".
    static std::string GetCUS_LEVEL_PASSKey(int level);
    // "cus_level<N>_fail".
    static std::string GetCUS_LEVEL_FAILKey(int level);
};

}  // namespace Movie::Util
