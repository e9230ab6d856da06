/*
 * Maps each voice to its service name; the switch has no default, so a compiler can warn about an
 * unhandled enumerator.
 */
#include "net/speech/TtsVoice.h"

std::string TtsVoiceName(TtsVoice voice) {
    switch (voice) {
        case TtsVoice::XiaoYan:
            return "xiaoyan";
        case TtsVoice::XuJiu:
            return "aisjiuxu";
        case TtsVoice::XiaoPing:
            return "aisxping";
        case TtsVoice::XiaoJing:
            return "aisjinger";
        case TtsVoice::XuXiaoBao:
            return "aisbabyxu";
    }
    // Reached by a value cast from outside the enumeration, such as 5.
    return "";
}
