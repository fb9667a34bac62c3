#pragma once
// CrossPromoXmlData: fetches the list of the maker's other games when the game starts, kept
// across scene loads. The download runs off the main thread; each frame looks whether it has
// ended. A list that arrives within `timeToWieghtForLoading` seconds is parsed (the entries are
// the child elements of its first Game element) and cached in the data directory; a missing
// network, a slow, huge, malformed or failed answer leaves the cached list (or none) in use, with
// one log line. Nothing of the list is shown yet.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/text/xml_tree.h"

namespace engine {
class HttpDownload;
}

class CrossPromoXmlData : public engine::Component {
public:
    static constexpr const char* kDefaultLink = "https://promo.opencourt.example/games.xml";
    static constexpr const char* kCacheFile = "crosspromo.xml";

    std::string xmlLink = kDefaultLink;
    int timeToWieghtForLoading = 5;  // seconds
    bool waitForInternet = false;    // the download's result is still wanted
    std::string url;

    CrossPromoXmlData();
    ~CrossPromoXmlData() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Parses a promotion list; false (entries unchanged) when it has no Game element.
    bool loadXML(const std::string& text);

    const std::vector<engine::XmlElement>& entries() const { return entries_; }
    // "download", "cache" or "" (no list).
    const std::string& source() const { return source_; }
    bool downloading() const;

private:
    std::filesystem::path cachePath() const;
    void loadCache();
    void notLoaded(const std::string& why) const;
    std::unique_ptr<engine::HttpDownload> download_;
    double startedAt_ = 0.0;
    bool reported_ = false;  // the one line about this run's download is written
    std::vector<engine::XmlElement> entries_;
    std::string source_;
};
