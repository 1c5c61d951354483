#pragma once
// Every name the results program asks its prompter file (POSTRA6.HLP) for,
// written once: the tips ("$" entries) and the topics ("#" entries) of its
// commands, picks and dialogs. A test holds the file to this table both ways,
// so a command that asks for a new name adds it here and its text to the file.

#include <span>
#include <string_view>

namespace tarvo {

// The tips the prompter window's "Porady" page offers.
std::span<const std::string_view> resultsPrompterTips();

// The topics, shown when a command or dialog starts while "Suflera" is
// ticked and on the dialogs' "?".
std::span<const std::string_view> resultsPrompterTopics();

}  // namespace tarvo
