#pragma once
#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace Qolibs {

// A registry of in-game web views; this client has no web views, so every operation is empty.
class BrowserMgr {
public:
    static BrowserMgr* Instance();

    engine::GameObject* OpenView(const std::string& key, engine::GameObject* parent, float x, float y, float width,
                                 float height);
    void CloseView(const std::string& key);
    void ClearAll();
    engine::GameObject* GetGo(const std::string& key);

private:
    std::map<std::string, engine::GameObject*> mBrowserDic;
};

}  // namespace Qolibs
