/*
 * Shows one texture at a time, from a resource key or from a web address. SetImg and SetImgWebKey
 * are the two entries, and each gives up what the other had put in place when it shows its own. A
 * download goes from SetImgWebKey through the Download coroutine to Downloaded, which stores the
 * texture in mWebTextureDic and shows it. mRequest and mDownload describe the same download, and
 * StopDownload ends both.
 */
#include "ui/image/AutoRefRawImage.h"

#include <stdexcept>

#include "core/log/Debuger.h"
#include "core/runtime/CoroutineMgr.h"
#include "engine/assets/FieldTable.h"

namespace Qolibs {

void AutoRefRawImage::SetImg(const std::string& key, bool native) {
    if (key == mImgKey) return;
    if (key.empty()) {
        StopDownload();
        mImgWebUrl.clear();
        ClearWebCache();
        ReleaseKey();
        SetTexture(nullptr);
        return;
    }
    std::shared_ptr<engine::Texture2D> texture = ResMgr::Ins()->LoadTexture(key);
    // Returning before anything is stopped or released leaves the current picture and a running
    // download untouched.
    if (!engine::IsAlive(texture)) return;
    StopDownload();
    mImgWebUrl.clear();
    ClearWebCache();
    ReleaseKey();
    SetTexture(std::move(texture));
    mImgKey = key;
    mNative = native;
    if (native) SetNativeSize();
}

void AutoRefRawImage::SetImgWebKey(const std::string& url, bool useCache) {
    // mImgWebUrl is set when the picture shows, not when its download starts, so repeating an
    // address that is still downloading cancels the request and starts again.
    if (url == mImgWebUrl) return;
    StopDownload();
    if (url.empty()) {
        mImgWebUrl.clear();
        ClearWebCache();
        ReleaseKey();
        SetTexture(nullptr);
        return;
    }
    if (useCache) {
        const auto cached = mWebTextureDic.find(url);
        if (cached != mWebTextureDic.end() && engine::IsAlive(cached->second)) {
            // The key gives way to the address here as it does after a download: keeping it would
            // make a later SetImg of that key a no-op while the web picture stays.
            ReleaseKey();
            mImgWebUrl = url;
            ShowDownloaded(cached->second);
            return;
        }
    }
    auto request = std::make_shared<engine::WebRequest>();
    mRequest = request;
    mDownload = CoroutineMgr::Instance().StartCoroutine(Download(url, std::move(request)));
}

bool AutoRefRawImage::IsTextureNull() const { return !engine::IsAlive(texture()); }

// Both parameters are taken by value so that they live in the coroutine frame; a reference to the
// caller's string could dangle after the wait.
engine::Routine AutoRefRawImage::Download(std::string url, std::shared_ptr<engine::WebRequest> request) {
    engine::WebRequestOptions options;
    options.url = url;
    try {
        request->Start(std::move(options));
    } catch (const std::runtime_error& e) {
        Debuger::Warning(e.what());
        co_return;
    }
    co_await request;
    Downloaded(url, *request);
}

void AutoRefRawImage::Downloaded(const std::string& url, const engine::WebRequest& request) {
    if (request.failure() != engine::WebFailure::None) {
        Debuger::Warning(request.error());
        return;
    }
    if (request.status() >= 400) {
        Debuger::Warning(request.statusLine());
        return;
    }
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::Decode(url, request.body());
    if (!texture) return;
    // An address requested with useCache false can already have an entry; its texture is destroyed
    // before the new one takes the place.
    if (const auto old = mWebTextureDic.find(url); old != mWebTextureDic.end()) {
        if (old->second) old->second->Destroy();
        mWebTextureDic.erase(old);
    }
    mWebTextureDic[url] = texture;
    ReleaseKey();
    mImgWebUrl = url;
    ShowDownloaded(texture);
}

void AutoRefRawImage::ShowDownloaded(const std::shared_ptr<engine::Texture2D>& texture) {
    SetTexture(texture);
    SetNativeSize();
}

void AutoRefRawImage::StopDownload() {
    if (mRequest) {
        mRequest->Cancel();
        mRequest.reset();
    }
    CoroutineMgr::Instance().StopCoroutine(mDownload);
    mDownload = {};
}

void AutoRefRawImage::ClearWebCache() {
    for (auto& [url, texture] : mWebTextureDic) {
        // Destroy is called explicitly because the image may still share the pointer, so emptying
        // the map alone need not free the texture.
        if (texture) texture->Destroy();
    }
    mWebTextureDic.clear();
}

void AutoRefRawImage::OnDestroy() {
    // Stopped first, because the coroutine uses this component when it resumes.
    StopDownload();
    ClearWebCache();
    ReleaseKey();
    DropLanguage();
    KeyedImage::OnDestroy();
}

const engine::FieldTable<AutoRefRawImage>& AutoRefRawImage::Fields() {
    static const auto table = engine::FieldTable<AutoRefRawImage>()
                                  .Include(engine::RawImage::Fields())
                                  .Property(
                                      "mNative", [](const AutoRefRawImage& image) { return image.mNative; },
                                      [](AutoRefRawImage& image, bool native) { image.mNative = native; });
    return table;
}

}  // namespace Qolibs
