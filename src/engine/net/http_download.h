#pragma once
// Web downloads with libcurl, the only place the game reaches the network. A request always
// verifies TLS certificates and host names, allows only http and https (redirects only to
// https), and is bounded: a connect time-out, a total time-out and a size cap. HttpDownload runs
// one request on a thread of its own so a frame never waits on the network; its result is taken
// on the main thread with poll().
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

struct HttpRequest {
    std::string url;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    std::size_t maxBytes = 256 * 1024;
};

struct HttpResult {
    bool ok = false;    // a 2xx answer, read whole within the limits
    long status = 0;    // the HTTP status, 0 when none came
    std::string body;   // the answer (empty unless ok)
    std::string error;  // why it failed, for one log line
};

// Runs `request` on the calling thread. Never throws.
HttpResult httpGet(const HttpRequest& request);

class HttpDownload {
public:
    HttpDownload() = default;
    // Cancels a running request and waits for its thread (at most a moment: the transfer checks
    // the cancel flag while it runs).
    ~HttpDownload();
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;

    // Starts `request`; false when one is already running.
    bool start(HttpRequest request);
    // The result once the request has ended, handed over once; nullopt before and after.
    std::optional<HttpResult> poll();
    bool running() const { return started_ && !taken_; }

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    bool started_ = false;
    bool taken_ = false;
};

}  // namespace engine
