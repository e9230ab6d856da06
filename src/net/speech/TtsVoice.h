#pragma once
// The synthesis voices and the names the speech service knows them by.
#include <string>

enum class TtsVoice { XiaoYan = 0, XuJiu = 1, XiaoPing = 2, XiaoJing = 3, XuXiaoBao = 4 };

// The service's name of the voice; "" for a value outside the enumeration.
std::string TtsVoiceName(TtsVoice voice);
