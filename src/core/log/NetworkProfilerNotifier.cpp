#include "core/log/NetworkProfilerNotifier.h"

namespace Qolibs {
namespace {
constexpr std::int32_t kSentHeartbeat = 10000;
constexpr std::int32_t kReceivedHeartbeat = 10001;
}  // namespace

NetworkProfilerNotifier* NetworkProfilerNotifier::getInstance() {
    static NetworkProfilerNotifier instance;
    return &instance;
}

void NetworkProfilerNotifier::NotifyReceiveStart(std::int32_t id, const engine::LuaTable& message) {
    if (mReceiveStartHandler && id != kReceivedHeartbeat) mReceiveStartHandler(id, message);
}

void NetworkProfilerNotifier::NotifyReceiveEnd(std::int32_t id) {
    if (mReceiveEndHandler && id != kReceivedHeartbeat) mReceiveEndHandler(id);
}

void NetworkProfilerNotifier::NotifySendStart(std::int32_t id, const engine::LuaTable& message) {
    if (mSendStartHandler && id != kSentHeartbeat) mSendStartHandler(id, message);
}

void NetworkProfilerNotifier::NotifySendEnd(std::int32_t id) {
    if (mSendEndHandler && id != kSentHeartbeat) mSendEndHandler(id);
}

}  // namespace Qolibs
