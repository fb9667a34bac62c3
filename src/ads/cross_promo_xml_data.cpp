/*
 * Fills the entries from the cached file first and then from one download, so a usable list need
 * not wait for the network. Start reads the cache and begins the transfer; Update polls it each
 * frame and replaces both the entries and the cache file only when the answer is in time and
 * parses. download_ is non-null only while a transfer still has to be collected.
 */
#include "ads/cross_promo_xml_data.h"

#include <algorithm>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http_download.h"
#include "engine/storage/atomic_file.h"
#include "profile/game_context.h"

namespace {
// A promotion list is a short document; anything larger is not one.
constexpr std::size_t kMaxListBytes = 256 * 1024;
}  // namespace

// Defined here, where HttpDownload is complete: the header only forward-declares it, and
// unique_ptr needs the full type to destroy it.
CrossPromoXmlData::CrossPromoXmlData() = default;
CrossPromoXmlData::~CrossPromoXmlData() = default;

void CrossPromoXmlData::Awake() {
    // A later instance removes its whole game object, not just this component.
    if (!world().claimSingleton(*this)) {
        world().destroy(gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
}

// An empty path means there is no data directory; reading and writing the cache are then both
// skipped.
std::filesystem::path CrossPromoXmlData::cachePath() const {
    GameContext* ctx = world().service<GameContext>();
    if (!ctx || ctx->dataDir.empty()) return {};
    return ctx->dataDir / kCacheFile;
}

bool CrossPromoXmlData::downloading() const { return download_ && download_->running(); }

bool CrossPromoXmlData::loadXML(const std::string& text) {
    const std::optional<engine::XmlElement> doc = engine::parseXml(text);
    if (!doc) return false;
    // Game may be the root itself or a child of the root. The pointer leads into the local
    // document, so the children are copied out before it goes.
    const engine::XmlElement* game = doc->name == "Game" ? &*doc : doc->child("Game");
    if (!game) return false;
    entries_ = game->children;
    return true;
}

void CrossPromoXmlData::loadCache() {
    const std::filesystem::path path = cachePath();
    if (path.empty()) return;
    std::vector<std::uint8_t> bytes;
    GameContext& ctx = GameContext::of(world());
    if (!engine::readFileBytes(path, bytes, ctx.files(), kMaxListBytes).ok()) return;
    if (loadXML(std::string(bytes.begin(), bytes.end()))) source_ = "cache";
}

void CrossPromoXmlData::Start() {
    loadCache();
    // Without a link download_ stays null, and Update returns at once.
    if (xmlLink.empty()) return;
    engine::HttpRequest request;
    request.url = xmlLink;
    request.maxBytes = kMaxListBytes;
    // The answer is not wanted after the waiting time: the transfer need not outlive it by much.
    request.totalTimeoutMs = (timeToWieghtForLoading + 1) * 1000L;
    // Connecting may not take longer than the whole transfer: a 5 s wait gives limits of 6000 and
    // 3000 ms, a 1 s wait gives 2000 for both.
    request.connectTimeoutMs = std::min<long>(3000L, request.totalTimeoutMs);
    download_ = std::make_unique<engine::HttpDownload>();
    download_->start(request);
    waitForInternet = true;
    startedAt_ = world().time().unscaledTime;
}

void CrossPromoXmlData::notLoaded(const std::string& why) const {
    engine::logInfo("Promotion list not loaded (" + why + ")" + (source_.empty() ? "" : "; the cached list stays"));
}

void CrossPromoXmlData::Update() {
    if (!download_) return;
    // Unscaled time keeps the wait the same when the game is paused. The deadline is tested before
    // the poll, so an answer first seen on the frame the wait runs out is already too late.
    if (waitForInternet && world().time().unscaledTime - startedAt_ >= timeToWieghtForLoading) waitForInternet = false;
    std::optional<engine::HttpResult> result = download_->poll();
    if (!waitForInternet) {
        // Too late: a list that arrives now is not used.
        if (!reported_) {
            reported_ = true;
            engine::logInfo("Promotion list: no answer within " + std::to_string(timeToWieghtForLoading) +
                            " s; not used");
        }
        // Polling goes on after the deadline so that the transfer object is released once it has
        // ended.
        if (result) download_.reset();
        return;
    }
    if (!result) return;
    download_.reset();
    reported_ = true;
    if (!result->ok) return notLoaded(result->error);
    if (!loadXML(result->body)) return notLoaded("malformed list");
    source_ = "download";
    waitForInternet = false;
    engine::logInfo("Promotion list loaded: " + std::to_string(entries_.size()) + " entries");
    // The cache is written only after a successful parse, so a malformed answer cannot replace a
    // working list.
    const std::filesystem::path path = cachePath();
    if (path.empty()) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(result->body.data());
    engine::writeFileAtomically(path, std::span<const std::uint8_t>(bytes, result->body.size()),
                                GameContext::of(world()).files(), "Promotion list cache");
}
