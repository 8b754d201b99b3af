#pragma once

namespace Movie::UI::Common {

// The two legal pages, opened in the system browser at the addresses of the deployment
// settings (user_agreement_url, privacy_policy_url). Without settings or without that
// address nothing is opened and an error names the missing setting. Whenever the page
// cannot be shown (no setting, no opener, no browser) the player gets kCannotOpenToast.
class LegalPages {
public:
    static constexpr const char* kCannotOpenToast = "无法打开网页，请确认设备已安装浏览器";

    // Whether the browser was asked to open the page.
    static bool OpenUserAgreement();
    static bool OpenPrivacyPolicy();
};

}  // namespace Movie::UI::Common
