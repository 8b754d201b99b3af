#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/platform/WebRequest.hpp"

namespace Engine {
class Texture2D;
}

namespace Engine::detail {

// Everything one web request owns: what to send, what came back, and the curl
// handles while it runs. Shared between the WebRequest and the CurlPump so that the
// pump can finish a transfer whose request object has moved. Main thread only.
struct WebTransfer {
    using Header = std::pair<std::string, std::string>;

    // What to send (fixed once sent).
    std::string url;
    std::string method;
    std::vector<Header> headers;
    std::vector<uint8_t> body;
    long timeoutMs = 0;
    std::string caFile;
    bool decodeImage = false;
    uint64_t maxResponseBytes = 0;  // 0: no limit
    bool remoteSourced = false;     // the URL came from outside: allowed hosts only
    std::string downloadPath;       // the body goes to this file instead of `received`

    // Progress and outcome.
    bool sent = false;
    bool done = false;
    WebRequest::Result result = WebRequest::Result::InProgress;
    int64_t responseCode = 0;
    std::string error;
    std::string statusLine;
    std::vector<Header> responseHeaders;
    std::vector<uint8_t> received;
    bool responseTooLarge = false;      // the body passed maxResponseBytes (transfer stopped)
    std::FILE* downloadFile = nullptr;  // open while a transfer to downloadPath runs
    uint64_t downloadWritten = 0;
    std::string downloadWriteError;  // why writing downloadPath failed (transfer stopped)
    std::shared_ptr<Texture2D> image;
    curl_off_t downloadNow = 0;
    curl_off_t downloadTotal = 0;
    curl_off_t uploadNow = 0;
    curl_off_t uploadTotal = 0;

    // Transport state while running.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Event<> completed;

    ~WebTransfer() {
        if (downloadFile != nullptr) {
            std::fclose(downloadFile);
            std::remove(downloadPath.c_str());
        }
    }
};

}  // namespace Engine::detail
