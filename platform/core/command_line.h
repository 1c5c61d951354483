#pragma once
// The command line of a program of the suite, taken before the toolkit sees
// it. The toolkit takes every argument that looks like one of its options
// ("-reverse", "-style", "-platform" ...) for itself, so a job named like
// one would be lost; a program hands the toolkit its own name alone.

#include <string>
#include <vector>

namespace tarvo {

// Every argument after the program's name, in order; a "--" that ends the
// options is dropped where it stands first, so `kalkor -- -reverse` and
// `kalkor -reverse` name the same job.
std::vector<std::string> ownArguments(int argc, const char* const* argv);

}  // namespace tarvo
