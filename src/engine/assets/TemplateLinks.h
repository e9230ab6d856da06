#pragma once
// The context of reading or writing one template tree's component fields. Reading collects the
// references, which are resolved only once the whole tree stands (a field may point at a later
// sibling), and the hooks a component runs once all its fields are set. Writing knows the root the
// reference paths start from. Main thread; one tree at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class TemplateReading {
public:
    explicit TemplateReading(std::string templateName) : mTemplateName(std::move(templateName)) {}

    // Logs a field that cannot be read; the component keeps its own value. Where names the
    // object and type read (Where() while reading them).
    static void Refuse(const std::string& where, std::string_view field, std::string_view why);
    std::string Where() const;

    // The object and component type being read, for the messages.
    void SetReading(const GameObject* object, std::string_view type) {
        mReading = object;
        mType = type;
    }

    // Steps run by Resolve, in the order they were added.
    void Later(std::function<void(GameObject& root)> resolve) { mReferences.push_back(std::move(resolve)); }
    void AfterLoad(std::function<void()> hook) { mLoaded.push_back(std::move(hook)); }

    // Resolves every reference against root, then runs the after-load hooks.
    void Resolve(GameObject& root) {
        ResolveReferences(root);
        RunLoaded();
    }
    void ResolveReferences(GameObject& root);
    void RunLoaded();

private:
    std::string mTemplateName;
    const GameObject* mReading = nullptr;
    std::string mType;
    std::vector<std::function<void(GameObject&)>> mReferences;
    std::vector<std::function<void()>> mLoaded;
};

class TemplateWriting {
public:
    explicit TemplateWriting(const GameObject& root) : mRoot(root) {}
    const GameObject& root() const { return mRoot; }

private:
    const GameObject& mRoot;
};

}  // namespace engine
