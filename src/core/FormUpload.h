#pragma once
// One form POST over libcurl, driven forward each time it is polled, so that a routine can wait
// for it frame by frame without a thread. The form goes out as multipart/form-data when it holds
// a file part and URL-encoded otherwise, with chunked transfer and the 100-continue handshake.
// HTTPS follows the process-wide TlsSettings.
#include <memory>
#include <string>

#include "engine/runtime/AsyncOperation.h"

namespace Qolibs {

class FormUpload final : public engine::AsyncOperation {
public:
    explicit FormUpload(std::string url);
    // Releases the transfer, also one still under way.
    ~FormUpload() override;
    FormUpload(const FormUpload&) = delete;
    FormUpload& operator=(const FormUpload&) = delete;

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
    struct Transfer;
    std::unique_ptr<Transfer> mTransfer;
};

}  // namespace Qolibs
