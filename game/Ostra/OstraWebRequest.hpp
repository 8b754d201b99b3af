#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/task/Task.hpp"
#include "game/Ostra/WebForm.hpp"

namespace Engine {
class WebRequest;
}

namespace Ostra {

// One engine HTTP request that reports its failure to the native side: when it ends
// with a network or HTTP error, the url, method, request body, error text and status
// go to Common::AddApiError before the caller sees the outcome. Main thread.
class OstraWebRequest {
public:
    explicit OstraWebRequest(std::string url, std::string method = "GET");
    // Around an existing request; a null one makes a wrapper without a request.
    explicit OstraWebRequest(std::unique_ptr<Engine::WebRequest> request);
    ~OstraWebRequest();
    OstraWebRequest(OstraWebRequest&&) noexcept;
    OstraWebRequest& operator=(OstraWebRequest&&) noexcept;

    static OstraWebRequest Get(std::string uri);
    // A text body (form-encoded unless another content type is given).
    static OstraWebRequest Post(std::string uri, std::string postData,
                                std::string contentType = WebForm::kContentType);
    static OstraWebRequest Post(std::string uri, const std::vector<WebForm::Field>& formFields);
    static OstraWebRequest Post(std::string uri, const WebForm& form);
    // Multipart sections; an empty boundary draws a random one.
    static OstraWebRequest Post(std::string uri, const std::vector<MultipartSection>& multipartFormSections,
                                std::string boundary = {});

    // Forwarded to the request; without one: timeout 0, responseCode 0, no handlers,
    // and both error flags true.
    double timeout() const;
    void SetTimeout(double seconds);
    int64_t responseCode() const;
    // The data sent and the data received, or nullptr without a request.
    const std::vector<uint8_t>* uploadHandler() const;
    const std::vector<uint8_t>* downloadHandler() const;
    bool isHttpError() const;
    bool isNetworkError() const;
    // The wrapped request (nullptr without one).
    Engine::WebRequest* webRequest() const { return mRequest.get(); }

    // Sends, awaits completion, reports a failure, and completes with the request in
    // every case: callers test isNetworkError()/isHttpError() themselves. Fails only
    // when the request cannot be sent (none, or sent before). The wrapper must outlive
    // the task.
    Engine::Task<Engine::WebRequest*> SendWebRequest();

private:
    void ReportFailure() const;

    std::unique_ptr<Engine::WebRequest> mRequest;
};

}  // namespace Ostra
