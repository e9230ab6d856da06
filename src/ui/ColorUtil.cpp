#include "ui/ColorUtil.h"

#include <stdexcept>
#include <string>

#include "engine/math/ColorUtility.h"
#include "engine/ui/Image.h"

namespace Qolibs {
namespace {

float Channel(std::int64_t byte) { return static_cast<float>(byte & 0xFF) / 256.0f; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

float HexPair(std::string_view text, size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) throw std::invalid_argument("not a hexadecimal pair: " + std::string(text.substr(at, 2)));
    return static_cast<float>(high * 16 + low) / 256.0f;
}

engine::Graphic& Need(engine::Graphic* graphic) {
    if (graphic == nullptr) throw std::invalid_argument("the graphic is missing");
    return *graphic;
}

void SetChannel(engine::Graphic* graphic, int channel, int value) {
    ColorUtil::mTmp = Need(graphic).color();
    float* channels[] = {&ColorUtil::mTmp.r, &ColorUtil::mTmp.g, &ColorUtil::mTmp.b, &ColorUtil::mTmp.a};
    *channels[channel] = static_cast<float>(value);
    graphic->SetColor(ColorUtil::mTmp);
}

}  // namespace

engine::Color ColorUtil::mTmp{1, 1, 1, 1};

engine::Color ColorUtil::GetColor(std::int64_t packed) {
    SetColor(packed);
    return mTmp;
}

engine::Color ColorUtil::GetColor(std::string_view text) {
    SetColor(text);
    return mTmp;
}

void ColorUtil::SetColor(std::int64_t packed) {
    mTmp = {Channel(packed >> 24), Channel(packed >> 16), Channel(packed >> 8), Channel(packed)};
}

void ColorUtil::SetColor(std::string_view text) {
    if (text.size() < 8)
        throw std::invalid_argument("a colour text needs eight hexadecimal digits: " + std::string(text));
    mTmp = {HexPair(text, 0), HexPair(text, 2), HexPair(text, 4), HexPair(text, 6)};
}

void ColorUtil::SetColor(engine::Graphic* graphic, const engine::Color& color) { Need(graphic).SetColor(color); }

void ColorUtil::SetColor(engine::Graphic* graphic, int r, int g, int b, int a) {
    Need(graphic);
    mTmp = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
    graphic->SetColor(mTmp);
}

void ColorUtil::SetColor(engine::Graphic* graphic, int r, int g, int b) {
    const float alpha = Need(graphic).color().a;
    mTmp = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), alpha};
    graphic->SetColor(mTmp);
}

void ColorUtil::SetColor0X(engine::Graphic* graphic, std::int64_t packed) {
    Need(graphic);
    SetColor(packed);
    graphic->SetColor(mTmp);
}

void ColorUtil::SetColorS(engine::Graphic* graphic, std::string_view text) {
    Need(graphic);
    SetColor(text);
    graphic->SetColor(mTmp);
}

void ColorUtil::SetColorR(engine::Graphic* graphic, int value) { SetChannel(graphic, 0, value); }
void ColorUtil::SetColorG(engine::Graphic* graphic, int value) { SetChannel(graphic, 1, value); }
void ColorUtil::SetColorB(engine::Graphic* graphic, int value) { SetChannel(graphic, 2, value); }
void ColorUtil::SetColorA(engine::Graphic* graphic, int value) { SetChannel(graphic, 3, value); }

void ColorUtil::SetUIColor(engine::Image* image, std::string_view text) {
    Need(image);
    engine::Color parsed;
    engine::ColorUtility::TryParseHtmlString(text, parsed);
    image->SetColor(parsed);
}

}  // namespace Qolibs
