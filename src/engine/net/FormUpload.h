#pragma once
// One form POST, driven forward each time it is polled, so that a routine can wait for it frame
// by frame without a thread. The form goes out as multipart/form-data when it holds a file part
// and URL-encoded otherwise, with chunked transfer and the 100-continue handshake; connecting
// may take 30 s and a transfer that stalls for a minute is given up. Thread: the one that polls.
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/runtime/AsyncOperation.h"

namespace engine {

class FormUpload final : public AsyncOperation {
public:
    explicit FormUpload(std::string url);

    void AddField(std::string name, std::string value);
    void AddFile(std::string name, std::string fileName, std::string bytes, std::string contentType);
    // False (and nothing set) for a name that is empty or holds ':' or white space, or a value
    // with a line break: such a header cannot be sent as given.
    bool SetRequestHeader(const std::string& name, const std::string& value);
    // Starts the transfer; throws std::runtime_error when libcurl cannot set it up.
    void Send();

    // Moves the transfer on and tells whether it has finished.
    bool isDone() const override;
    // Valid once done: a response with a status below 400 is a success.
    bool succeeded() const;
    long responseCode() const;
    const std::string& text() const;
    // Empty on success; otherwise the status line of an error response or libcurl's reason.
    const std::string& error() const;

private:
    std::string mUrl;
    std::vector<WebFormPart> mParts;
    std::vector<std::string> mHeaders;
    WebRequest mRequest;
    mutable std::string mError;
};

}  // namespace engine
