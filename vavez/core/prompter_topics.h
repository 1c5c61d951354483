#pragma once
// Every name the editor asks its prompter file (VAVEZ6.HLP) for, written
// once: the tips ("$" entries) and the topics ("#" entries) of the commands,
// picks and dialogs. A test holds the file to this table both ways, so a
// command that asks for a new name adds it here and its text to the file.

#include <span>
#include <string_view>

namespace tarvo {

// The tips: the model kinds' tips of a new job and the other tips the
// prompter window's "Porady" page offers.
std::span<const std::string_view> editorPrompterTips();

// The topics, shown when a command or dialog starts while "Pokazuj suflera"
// is checked and on the dialogs' "?".
std::span<const std::string_view> editorPrompterTopics();

}  // namespace tarvo
