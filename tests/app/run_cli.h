#pragma once
// The command-line tool run on the files a window test made, its messages dropped.

#include <cstdlib>
#include <string>

namespace wf::app {

inline int runCli(const std::string& arguments) {
  return std::system((std::string(WF_CLI) + " " + arguments + " 2>/dev/null").c_str());
}

}  // namespace wf::app
