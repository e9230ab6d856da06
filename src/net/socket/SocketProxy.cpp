/*
 * Gives scripts static calls over one process-wide connection, built on first use. Outgoing tables
 * are encoded through Protocol and passed to the connector; incoming results go from the connector
 * through the sink to the installed dispatcher, which runs the registered Lua handlers. Listening
 * and sending both take a message's id from its template table.
 */
#include "net/socket/SocketProxy.h"

#include <atomic>

#include "net/socket/Protocol.h"
#include "net/socket/ProtocolMessageDecoder.h"
#include "net/socket/SocketConnector.h"
#include "net/socket/SocketMessageCenter.h"

namespace Qolibs {
namespace {

// Forwards the connection's results to whichever dispatcher is installed when they arrive.
class DispatcherSink final : public SocketConnectorSink {
public:
    void PostExecOnceAction(std::function<void()> action) override {
        SocketMessageCenter::PostToInstalled(std::move(action));
    }
    void EnqueueMessage(ProtocolMessage message) override { SocketMessageCenter::EnqueueToInstalled(std::move(message)); }
};

// Whether the connection was ever made: a quit that finds none has nothing to close or join, and
// making one then would only build its frame decoder's buffer.
std::atomic<bool> gConnectionMade{false};

// Member order matters: the connector holds references to the sink and the decoder, so it is
// declared last and destroyed first. Its destructor joins the threads while both still exist.
struct Connection {
    Connection() { gConnectionMade = true; }

    DispatcherSink sink;
    ProtocolMessageDecoder decoder{65536};
    SocketConnector connector{decoder, sink};
};

Connection& mConnector() {
    static Connection connection;
    return connection;
}

// The id is the element at index 1 of the template table.
std::int32_t TemplateId(const engine::LuaTable& cusTemplate) {
    return static_cast<std::int32_t>(cusTemplate.Get<std::int64_t>(std::int64_t{1}));
}

}  // namespace

void SocketProxy::Connect(const std::string& cusIP, int cusPort, const engine::LuaFunction& cusConnectedCB,
                          const engine::LuaFunction& cusDisconnectCB) {
    // Called only for its error log; without a dispatcher the connect still goes ahead, but its
    // results are dropped.
    SocketMessageCenter::getInstance();
    mConnector().connector.Connect(
        cusIP, cusPort, [cusConnectedCB] { cusConnectedCB.Invoke(); },
        [cusDisconnectCB](const std::string& reason) { cusDisconnectCB.Invoke(reason); });
}

void SocketProxy::CloseSocket() {
    if (gConnectionMade) mConnector().connector.CloseSocket();
}

// Call CloseSocket first: the thread of a connection that is still open is not joined.
void SocketProxy::JoinClosedSocket() {
    if (gConnectionMade) mConnector().connector.JoinClosed();
}

// Without a dispatcher the template is still registered but the callback is not kept. Adding the
// same callback twice makes it run twice per message.
void SocketProxy::AddMsgListener(const engine::LuaTable& cusTemplate, const engine::LuaFunction& cusCB) {
    const std::int32_t id = TemplateId(cusTemplate);
    Protocol::Ins().RegisterProtocol(id, cusTemplate);
    if (SocketMessageCenter* center = SocketMessageCenter::getInstance()) center->AddMessageHandler(id, cusCB);
}

// Returns 0 when not connected, -1 when encoding yields no body, and 1 once the body is handed to
// Send, which only queues it for the connection's thread.
int SocketProxy::SendCmdID(std::int32_t msgID, const engine::LuaTable& cusData) {
    if (!mConnector().connector.IsConnected()) return 0;
    const std::optional<std::string> body = Protocol::Ins().EncodeSendMessage(msgID, cusData);
    if (!body) return -1;
    mConnector().connector.Send(msgID, *body);
    return 1;
}

bool SocketProxy::SendCmd(const engine::LuaTable& cusTemplate, const engine::LuaTable& cusData) {
    if (!mConnector().connector.IsConnected()) return false;
    const std::int32_t id = TemplateId(cusTemplate);
    // Lets a message be sent that no listener has registered; the template must be known before
    // encoding.
    if (Protocol::Ins().TryGetProtocolTemplate(id) == nullptr) Protocol::Ins().RegisterProtocol(id, cusTemplate);
    const std::optional<std::string> body = Protocol::Ins().EncodeSendMessage(id, cusData);
    if (!body) return false;
    mConnector().connector.Send(id, *body);
    return true;
}

// Builds the connection if there is none yet, so the setting also holds for a later Connect.
void SocketProxy::SetSocketDebug(bool beDebug) { mConnector().connector.SetIsDebug(beDebug); }

void SocketProxy::ReturnBytesToPool(std::string buffer) { mConnector().decoder.ReturnBytesToPool(std::move(buffer)); }

}  // namespace Qolibs
