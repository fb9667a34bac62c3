/*
 * Runs one HTTP GET through curl, either on the caller's thread or on a thread owned by
 * HttpDownload. Both ways go through run, where the callbacks enforce the size cap and watch the
 * cancel flag. The worker leaves its result in Shared under a mutex, and poll moves it out and
 * joins the thread.
 */
#include "engine/net/http_download.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooBig = false;
    // Null for httpGet, which cannot be cancelled.
    const std::atomic<bool>* cancel = nullptr;
};

// Curl aborts when the callback returns less than it was given. With a cap of 262144 and 260000
// bytes stored, a chunk of 4096 would make 264096, so none of it is kept.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooBig = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

// call_once makes the global set-up happen a single time even when several downloads start
// together.
void initOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult run(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResult result;
    initOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "no curl handle";
        return result;
    }
    Transfer transfer;
    transfer.maxBytes = request.maxBytes;
    transfer.cancel = cancel;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // Refuses early when the server announces a size over the cap; onData covers answers that do
    // not announce theirs.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: we are on a thread
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Curl calls the progress function only when this is 0, and without it cancelling would not
    // work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "opencourt/" OC_VERSION);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    // Checked first, because a stop by onData otherwise shows up as a plain write error.
    if (transfer.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "answer larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    } else if (result.status < 200 || result.status > 299) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.ok = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace

HttpResult httpGet(const HttpRequest& request) { return run(request, nullptr); }

struct HttpDownload::Shared {
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::optional<HttpResult> result;
};

// The flag is set before the join so that the wait is short. The join itself is required:
// destroying a joinable std::thread ends the program.
HttpDownload::~HttpDownload() {
    if (shared_) shared_->cancel = true;
    if (thread_.joinable()) thread_.join();
}

bool HttpDownload::start(HttpRequest request) {
    // started_ is never reset, so one object serves one request and later calls return false, even
    // after the result was taken.
    if (started_) return false;
    started_ = true;
    shared_ = std::make_shared<Shared>();
    std::shared_ptr<Shared> shared = shared_;
    thread_ = std::thread([shared, request = std::move(request)] {
        HttpResult r = run(request, &shared->cancel);
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->result = std::move(r);
    });
    return true;
}

std::optional<HttpResult> HttpDownload::poll() {
    if (!started_ || taken_ || !shared_) return std::nullopt;
    std::optional<HttpResult> out;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (!shared_->result) return std::nullopt;
        out = std::move(shared_->result);
    }
    // Moving from the optional leaves it engaged, so this flag is what stops a second hand-over.
    taken_ = true;
    // The worker has already stored its result and released the lock, so there is next to nothing
    // to wait for.
    if (thread_.joinable()) thread_.join();
    return out;
}

}  // namespace engine
