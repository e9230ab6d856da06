#pragma once
// The shared holder of the rich-text markup's signs and patterns, of the emoji table (name to its
// cell in the emoji sheet) and of the images loaded for texture elements. Created on first use;
// the emoji table loads once, on first request, through ResMgr. Match positions count UTF-16
// units: the default patterns are read by hand, exactly as they match; a pattern a script sets
// compiles with ICU over UTF-16. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <unicode/regex.h>

#include "engine/assets/Asset.h"
#include "ui/richtext/MarkupMatcher.h"

namespace Qolibs {

class RichTextManager {
public:
    struct SpriteInfo {
        int index = 0;
        int frame = 0;
    };

    static RichTextManager* Instance();
    // Forgets the instance, so the next use starts a new run's manager (an unloaded table).
    static void ResetInstance();

    const std::string ConfigName = "arts/prefabs/ui/compent/richtext/emoji_data.txt";
    const std::string PngName = "arts/prefabs/ui/compent/richtext/emoji_texture.png";
    const std::string MatName = "arts/mat/RichText.mat";
    const std::string StartSign = "\\<";
    const std::string EndSign = "\\>";
    const std::string SplitSign = "\\|";
    const std::string HYPER_LINK_SIGN = "0x01";
    const std::string TEXTURE_SIGN = "0x02";
    const std::string GAMEOBJECT_SIGN = "0x03";
    const std::string TEXT_EMOJI_SIGN = "0x04";

    // Images loaded for texture elements, by path; a path that did not load stays as null.
    std::map<std::string, engine::AssetPtr> loadedImgDic;

    const std::map<std::string, SpriteInfo>& GetConfigData();

    const std::string& RegexTag();
    void SetRegexTag(std::string pattern);
    const std::string& RegexEffect();
    void SetRegexEffect(std::string pattern);
    // The matches of the tag and of the underline-run pattern along `text`, which must outlive
    // the matcher; none (logged once) for a pattern set by a script that does not compile.
    MarkupMatcher MatchTags(std::u16string_view text);
    MarkupMatcher MatchEffects(std::u16string_view text);

private:
    struct Pattern {
        std::string text;
        std::unique_ptr<icu::RegexPattern> compiled;
        bool tried = false;
        // The default pattern, which its hand-written reader matches in ICU's place.
        bool byHand = false;
    };
    std::string DefaultTag() const;
    std::string DefaultEffect() const;
    static const icu::RegexPattern* Compiled(Pattern& pattern);
    static MarkupMatcher Match(std::u16string_view text, Pattern& pattern, MarkupMatcher::Reader reader);
    void LoadConfig();

    Pattern mRegexTag;
    Pattern mRegexEffect;
    std::map<std::string, SpriteInfo> gEmojiData;
    bool mConfigLoaded = false;
};

}  // namespace Qolibs
