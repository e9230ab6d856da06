#pragma once
// Where the connector hands its results: the message dispatcher. Connection events go into its
// single pending-action slot (a later post replaces one that has not run) and received messages
// into its locked queue; it runs both on the main thread.
#include <functional>

#include "net/socket/ProtocolMessage.h"

namespace Qolibs {

class SocketConnectorSink {
public:
    virtual ~SocketConnectorSink() = default;
    // Called from worker threads; must not block, since the connector holds its gate meanwhile.
    virtual void PostExecOnceAction(std::function<void()> action) = 0;
    // Called from the receive thread; may wait for the queue's lock.
    virtual void EnqueueMessage(ProtocolMessage message) = 0;
};

}  // namespace Qolibs
