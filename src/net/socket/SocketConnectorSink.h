#pragma once
// Where the connector hands its results: the message dispatcher. Connection events and received
// messages go into one locked queue, and it runs each once on the main thread, in the order they
// were handed on.
#include <functional>

#include "net/socket/ProtocolMessage.h"

namespace Qolibs {

class SocketConnectorSink {
public:
    virtual ~SocketConnectorSink() = default;
    // Both are called from the connection's thread under the connector's gate, so that none
    // arrives once CloseSocket has returned; neither may block beyond a short lock that no one
    // holds while calling into the connector.
    virtual void PostExecOnceAction(std::function<void()> action) = 0;
    virtual void EnqueueMessage(ProtocolMessage message) = 0;
};

}  // namespace Qolibs
