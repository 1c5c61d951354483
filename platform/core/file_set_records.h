#pragma once
// What the clean-up of stale temporaries must know of unfinished file sets,
// apart from the commit itself (defined with it in file_set_commit.cpp), so
// the file-system layer can ask without depending on the commit.

#include <filesystem>
#include <string>
#include <vector>

namespace tarvo {

// Every file an unfinished set's record in `folder` names (targets,
// temporaries, old copies), for records that pass the rules of a record.
std::vector<std::filesystem::path> filesNamedByFileSets(const std::filesystem::path& folder);

// Whether a name in a folder is a file set's record (never a temporary to
// clean up, whoever made it).
bool isFileSetRecordName(const std::string& name);

// Whether a name is a record, a record being rewritten, or a record set
// aside: the temporaries of its process and machine are a set's and stay.
bool holdsFileSetTemporaries(const std::string& name);

}  // namespace tarvo
