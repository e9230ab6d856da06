#pragma once
// A raw image that takes its texture by resource key through ResMgr, handing the key back when it
// changes or the image goes, or shows a picture downloaded from a web address. Downloaded
// textures stay in a cache of this component, by address; it owns them and destroys them when it
// switches to a key, clears or goes. At most one download runs: a new address, a key or the end
// of the component aborts the one in flight, whose picture then never shows. The rest it shares
// with AutoRefImage (KeyedImage). An empty key or address means none. Main thread only; the download routine runs on
// CoroutineMgr, one poll per frame.
#include <map>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/ui/RawImage.h"
#include "ui/image/KeyedImage.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class AutoRefRawImage : public KeyedImage<engine::RawImage> {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<AutoRefRawImage>& Fields();
    // The same key does nothing; "" stops the download and clears everything; a key that loads
    // takes the place of any downloaded picture; one that does not changes nothing.
    void SetImg(const std::string& key, bool native = true) override;

    // The same address does nothing; "" clears everything; with the cache a cached texture shows at
    // once, otherwise the address is downloaded (a failure logs the request's error as a warning
    // and changes nothing). Either way a shown key is handed back and forgotten.
    void SetImgWebKey(const std::string& url, bool useCache = true);
    const std::string& GetImgWebKey() const { return mImgWebUrl; }
    bool IsTextureNull() const;

    // The download in flight, kept after it finished until the next stop.
    const std::shared_ptr<engine::WebRequest>& request() const { return mRequest; }

protected:
    void OnDestroy() override;

private:
    void StopDownload();
    void ClearWebCache();
    void ShowDownloaded(const std::shared_ptr<engine::Texture2D>& texture);
    engine::Routine Download(std::string url, std::shared_ptr<engine::WebRequest> request);
    void Downloaded(const std::string& url, const engine::WebRequest& request);

    std::string mImgWebUrl;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> mWebTextureDic;
    std::shared_ptr<engine::WebRequest> mRequest;
    engine::RoutineHandle mDownload;
};

}  // namespace Qolibs
