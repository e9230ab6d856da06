#pragma once
// Process-wide settings of every HTTPS request this process makes: the permitted TLS versions,
// as protocol flags (192 = TLS 1.0, 768 = TLS 1.1, 3072 = TLS 1.2, added together; 0 leaves the
// choice to the TLS library), and the certificate authorities to trust instead of the system's.
// The engine cannot read the settings file, so the layer that reads it hands the CA file down at
// start-up. WebRequest puts these on each request; certificates are always checked against the
// chain of trust and the requested host name. Thread: any; each value is read and set whole.
#include <string>

namespace engine {

class TlsSettings {
public:
    static constexpr int Tls10 = 192;
    static constexpr int Tls11 = 768;
    static constexpr int Tls12 = 3072;

    static int ProtocolFlags();
    static void SetProtocolFlags(int flags);
    // A PEM file; empty for the system's store.
    static std::string CaFile();
    static void SetCaFile(std::string path);
};

}  // namespace engine
