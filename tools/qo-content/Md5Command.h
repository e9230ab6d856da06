#pragma once
// "md5 FILE...": each file's MD5 digest as "digest  name", as md5sum prints it.
#include <string>
#include <vector>

namespace qocontent {

int Md5Command(const std::vector<std::string>& files);

}  // namespace qocontent
