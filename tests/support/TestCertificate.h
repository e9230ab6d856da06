#pragma once
// A self-signed certificate for a loopback server and its key, made in a test's folder by the
// openssl command line, so the TLS checks are tested against a peer our code did not make.
#include <cstdlib>
#include <string>

namespace qotest {

struct TestCertificate {
    std::string cert;
    std::string key;
    bool made = false;  // false when openssl could not make them
};

inline TestCertificate MakeTestCertificate(const std::string& folder, const std::string& subjectAltName = "IP:127.0.0.1") {
    TestCertificate made{folder + "/cert.pem", folder + "/key.pem"};
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=qo-test -addext subjectAltName=" +
                                subjectAltName + " -keyout '" + made.key + "' -out '" + made.cert + "' >/dev/null 2>&1";
    made.made = std::system(command.c_str()) == 0;
    return made;
}

}  // namespace qotest
