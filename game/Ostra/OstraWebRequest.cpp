#include "game/Ostra/OstraWebRequest.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/platform/WebRequest.hpp"
#include "game/OrlinFramework/Utf8Text.hpp"
#include "game/Ostra/Common.hpp"
#include "game/Ostra/OstraSDK.hpp"

namespace Ostra {

OstraWebRequest::OstraWebRequest(std::string url, std::string method)
    : mRequest(std::make_unique<Engine::WebRequest>(std::move(url), std::move(method))) {}

OstraWebRequest::OstraWebRequest(std::unique_ptr<Engine::WebRequest> request)
    : mRequest(std::move(request)) {}

OstraWebRequest::~OstraWebRequest() = default;
OstraWebRequest::OstraWebRequest(OstraWebRequest&&) noexcept = default;
OstraWebRequest& OstraWebRequest::operator=(OstraWebRequest&&) noexcept = default;

OstraWebRequest OstraWebRequest::Get(std::string uri) {
    return OstraWebRequest(std::move(uri), "GET");
}

OstraWebRequest OstraWebRequest::Post(std::string uri, std::string postData, std::string contentType) {
    return OstraWebRequest(std::make_unique<Engine::WebRequest>(
        Engine::WebRequest::Post(std::move(uri), std::move(postData), std::move(contentType))));
}

OstraWebRequest OstraWebRequest::Post(std::string uri, const std::vector<WebForm::Field>& formFields) {
    return Post(std::move(uri), WebForm(formFields));
}

OstraWebRequest OstraWebRequest::Post(std::string uri, const WebForm& form) {
    return Post(std::move(uri), form.Encode(), WebForm::kContentType);
}

OstraWebRequest OstraWebRequest::Post(std::string uri,
                                      const std::vector<MultipartSection>& multipartFormSections,
                                      std::string boundary) {
    MultipartBody multipart = MultipartBody::Encode(multipartFormSections, std::move(boundary));
    return Post(std::move(uri), std::move(multipart.body), std::move(multipart.contentType));
}

double OstraWebRequest::timeout() const {
    return mRequest ? mRequest->timeout() : 0.0;
}

void OstraWebRequest::SetTimeout(double seconds) {
    if (mRequest) {
        mRequest->SetTimeout(seconds);
    }
}

int64_t OstraWebRequest::responseCode() const {
    return mRequest ? mRequest->responseCode() : 0;
}

const std::vector<uint8_t>* OstraWebRequest::uploadHandler() const {
    return mRequest ? &mRequest->uploadData() : nullptr;
}

const std::vector<uint8_t>* OstraWebRequest::downloadHandler() const {
    return mRequest ? &mRequest->data() : nullptr;
}

bool OstraWebRequest::isHttpError() const {
    return mRequest ? mRequest->isHttpError() : true;
}

bool OstraWebRequest::isNetworkError() const {
    return mRequest ? mRequest->isNetworkError() : true;
}

Engine::Task<Engine::WebRequest*> OstraWebRequest::SendWebRequest() {
    if (!mRequest) {
        throw std::logic_error("OstraWebRequest has no request to send");
    }
    co_await mRequest->SendWebRequest();
    if (mRequest->isNetworkError() || mRequest->isHttpError()) {
        ReportFailure();
    }
    co_return mRequest.get();
}

void OstraWebRequest::ReportFailure() const {
    try {
        const Engine::WebRequest& r = *mRequest;
        const std::vector<uint8_t>& sent = r.uploadData();
        const std::string body = OrlinFramework::ToValidUtf8(
            std::string_view(reinterpret_cast<const char*>(sent.data()), sent.size()));
        if (OstraSDK* sdk = OstraSDK::INSTANCE.Get(); sdk != nullptr && sdk->common) {
            sdk->common->AddApiError(r.url(), r.method(), body, r.text(), r.error(), r.responseCode());
        } else {
            Common::LogApiError(r.url(), r.error(), r.responseCode());  // no channel to report to
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Ostra] a failed request could not be reported: ") + e.what());
    }
}

}  // namespace Ostra
