#pragma once

namespace Movie::UI::Common {

// The two legal pages, opened in the system browser at the addresses of the deployment
// settings (user_agreement_url, privacy_policy_url). Without settings or without that
// address nothing is opened and an error names the missing setting.
class LegalPages {
public:
    // Whether the browser was asked to open the page.
    static bool OpenUserAgreement();
    static bool OpenPrivacyPolicy();
};

}  // namespace Movie::UI::Common
