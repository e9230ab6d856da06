#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qolibs {

// The current language code and the listeners that follow a change. Main thread only.
class LanguageMgr {
public:
    // (old code, new code)
    using Listener = std::function<void(const std::string&, const std::string&)>;
    // Listeners are removed by identity: the handle returned when adding, or the same handle.
    using ListenerHandle = std::shared_ptr<Listener>;

    static LanguageMgr* Instance();

    void SetLanuage(const std::string& code);
    const std::string& GetLanuage() const;

    ListenerHandle AddUpdateEvent(Listener listener);
    void AddUpdateEvent(const ListenerHandle& listener);
    void RemoveUpdateEvent(const ListenerHandle& listener);
    void AddFirstUpdateEvent(Listener listener);
    void RemoveFirstUpdateEvent();
    void RemoveAllEvent();

private:
    std::string mCurLanguage;
    Listener mFirstUpdateCall;
    std::vector<ListenerHandle> mUpdateCall;
};

}  // namespace Qolibs
